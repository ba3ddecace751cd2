#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/device.h"
#include "platform/package.h"

namespace {

const std::vector<std::pair<std::string, std::string>> kFiles = {
    {"rebus.json", R"({"rebusWord":"ёлка"})"},
    {"pictures/card1.png", std::string("\x89PNG\r\n\x1a\n\0\1\2", 11)},
    {"empty.txt", ""},
    {"big.bin", std::string(300000, 'z')},
};

void ExpectAllFiles(const platform::Package& package) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : kFiles) names.push_back(name);
  EXPECT_EQ(package.Entries(), names);
  for (const auto& [name, bytes] : kFiles) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(package.Has(name));
    auto read = package.Read(name);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, bytes);
  }
  EXPECT_FALSE(package.Has("absent"));
  EXPECT_FALSE(package.Read("absent"));
  EXPECT_FALSE(package.Read("pictures/"));
}

TEST(PackageTest, BuiltPackageReadsBackFromMemoryAndFromFile) {
  std::string zip = platform::BuildPackage(kFiles);
  ASSERT_FALSE(zip.empty());
  EXPECT_LT(zip.size(), 10000u);  // compressed
  auto inMemory = platform::Package::OpenBytes(zip);
  ASSERT_TRUE(inMemory);
  ExpectAllFiles(*inMemory);

  char pattern[] = "/tmp/rebus-package-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string path = std::string(pattern) + "/weekly.pkg";
  ASSERT_TRUE(platform::WriteWholeFile(path, zip));
  auto fromFile = platform::Package::OpenFile(path);
  ASSERT_TRUE(fromFile);
  ExpectAllFiles(*fromFile);
  std::filesystem::remove_all(pattern);
}

TEST(PackageTest, DamagedPackagesAreRefused) {
  std::string zip = platform::BuildPackage(kFiles);
  EXPECT_FALSE(platform::Package::OpenBytes("not a zip at all"));
  EXPECT_FALSE(platform::Package::OpenBytes(""));
  EXPECT_FALSE(platform::Package::OpenBytes(zip.substr(0, zip.size() - 30)));
  EXPECT_FALSE(platform::Package::OpenFile("/nonexistent/weekly.pkg"));

  // A flipped byte inside the compressed data of an entry fails that entry's read, not the others.
  std::string damaged = zip;
  size_t at = damaged.find("big.bin") + 7 + 10;
  damaged[at] = static_cast<char>(damaged[at] ^ 0x55);
  auto package = platform::Package::OpenBytes(damaged);
  ASSERT_TRUE(package);
  EXPECT_FALSE(package->Read("big.bin"));
  EXPECT_EQ(package->Read("rebus.json"), kFiles[0].second);
}

}  // namespace
