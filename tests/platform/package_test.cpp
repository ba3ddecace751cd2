/*
 * Builds content packages in memory, opens them again from bytes or from a file, and checks the
 * contents, the refusals and the log lines that explain them. Archives the builder would not write
 * are made by editing the bytes of a valid one, either through Patched or at a computed offset.
 * Refusals are checked in two steps: the open or read has to fail, and then Logged looks for the
 * reason in the captured log. That log is shared by the whole process and emptied by reading it,
 * so tests drain it before a step whose message they check. The last test replaces the hand-made
 * damage with thousands of random edits.
 */
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "platform/device.h"
#include "platform/log.h"
#include "platform/package.h"

namespace {

// The order counts, since Entries() is compared with this list, and the damage test reads its
// first element by index. The picture bytes carry an explicit length of 11 (8 of signature and 3
// more) because a zero byte among them would otherwise end the string.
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
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, bytes);
  }
  EXPECT_FALSE(package.Has("absent"));
  EXPECT_FALSE(package.Read("absent"));
  // A folder that is merely a prefix of "pictures/card1.png" is not an entry of its own.
  EXPECT_FALSE(package.Read("pictures/"));
}

TEST(PackageTest, BuiltPackageReadsBackFromMemoryAndFromFile) {
  std::string zip = platform::BuildPackage(kFiles);
  ASSERT_FALSE(zip.empty());
  // big.bin alone is 300000 bytes, so this holds only if entries are deflated.
  EXPECT_LT(zip.size(), 10000u);  // compressed
  auto inMemory = platform::Package::OpenBytes(zip);
  ASSERT_TRUE(inMemory);
  ExpectAllFiles(*inMemory);

  // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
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
  // The first match is the name in the entry's local header, because the central directory comes
  // after all the entries. Adding 7 skips the name, and 10 more lands in the data behind it.
  size_t at = damaged.find("big.bin") + 7 + 10;
  damaged[at] = static_cast<char>(damaged[at] ^ 0x55);
  auto package = platform::Package::OpenBytes(damaged);
  // The directory is intact, so opening succeeds and the damage shows only when the entry is read.
  ASSERT_TRUE(package);
  EXPECT_FALSE(package->Read("big.bin"));
  EXPECT_EQ(package->Read("rebus.json"), kFiles[0].second);
}

// Whether a log line since the last call holds `text`.
bool Logged(const std::string& text) {
  // Taking the log empties it, including lines after the match. Two texts from one event therefore
  // cannot be checked with two calls.
  for (const auto& line : platform::TakeCapturedLog())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// The package with every occurrence of `from` in its bytes (names in the local and the central headers)
// replaced by `to`, of the same length: names the library would not write.
std::string Patched(std::string zip, const std::string& from, const std::string& to) {
  // ZIP headers store name lengths and offsets, so a replacement of another length would break the
  // archive's frame and the test would no longer be about the name.
  EXPECT_EQ(from.size(), to.size());
  size_t count = 0;
  for (size_t at = zip.find(from); at != std::string::npos; at = zip.find(from, at + to.size()), ++count)
    zip.replace(at, from.size(), to);
  // Two hits are the local and the central header. Another count means that the text also occurs
  // in the data or was not found.
  EXPECT_EQ(count, 2u) << from;
  return zip;
}

TEST(PackageTest, HostileArchivesAreRefusedWithALogLine) {
  const std::string zip = platform::BuildPackage(kFiles);
  const std::string pair = platform::BuildPackage({{"a.txt", "one"}, {"b.txt", "two"}});
  const std::string named = platform::BuildPackage({{"xx/evil.txt", "x"}, {"ok.txt", "y"}});
  // An end record that claims 65535 entries is refused before the library sizes its tables by it.
  std::string claims = pair;
  // The end record is 22 bytes long when it has no comment. At offset 8 it holds two 16-bit entry
  // counts, for this disk and in total, and four 0xff bytes set both to 65535.
  claims.replace(claims.size() - 22 + 8, 4, "\xff\xff\xff\xff");
  platform::PackageLimits small;
  // Each limit is passed by one case alone: 1001 bytes break the entry limit, three entries of
  // 1000 fit it but add up to 3000 against 2500, and four empty entries break only the count.
  small.maxEntryBytes = 1000;
  small.maxTotalBytes = 2500;
  small.maxEntries = 3;
  small.maxPackageBytes = 20000;
  const std::string kb(1000, 'k');
  struct Case {
    const char* what;
    std::string bytes;
    platform::PackageLimits limits;
    // A part of the expected log line, which ties the refusal to its cause; a bare failure could
    // come from some other check.
    const char* logged;
  };
  // Empty braces mean the default limits. The replacement names are all 11 characters long, like
  // "xx/evil.txt". The line break is expected as '?' in the message, so a name cannot split a log
  // line.
  const Case cases[] = {
      {"not a zip", "PK\x03\x04 but nothing else of a zip", {}, "cannot be opened: Not a zip archive"},
      {"empty", "", {}, "it is empty"},
      {"cut before its directory", zip.substr(0, zip.size() / 2), {}, "cannot be opened"},
      {"cut inside its directory", zip.substr(0, zip.size() - 30), {}, "cannot be opened"},
      {"one byte short", zip.substr(0, zip.size() - 1), {}, "cannot be opened"},
      {"archive too large", zip + std::string(20000, '\0'), small, "larger than 20000 bytes"},
      {"entry too large", platform::BuildPackage({{"big.txt", kb + "!"}}), small, "larger than 1000"},
      {"too much in all", platform::BuildPackage({{"1", kb}, {"2", kb}, {"3", kb}}), small, "more than 2500"},
      {"too many entries", platform::BuildPackage({{"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}}), small,
       "4 entries, more than 3"},
      {"parent folder", Patched(named, "xx/evil.txt", "../evil.txt"), {}, "unsafe name \"../evil.txt\""},
      {"parent inside", Patched(named, "xx/evil.txt", "a/../../etc"), {}, "unsafe name"},
      {"backslash parent", Patched(named, "xx/evil.txt", "..\\evil.txt"), {}, "unsafe name"},
      {"absolute", Patched(named, "xx/evil.txt", "/etc/passwd"), {}, "unsafe name \"/etc/passwd\""},
      {"drive letter", Patched(named, "xx/evil.txt", "C:\\evil.txt"), {}, "unsafe name"},
      {"line break", Patched(named, "xx/evil.txt", "xx\nevil.txt"), {}, "unsafe name \"xx?evil.txt\""},
      {"same name twice", Patched(pair, "b.txt", "a.txt"), {}, "cannot be opened: a name is there twice"},
      {"claims many entries", claims, {}, "65535 entries, more than 1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops what building the cases or the previous case logged, so that a match belongs to this
    // open.
    platform::TakeCapturedLog();
    EXPECT_FALSE(platform::Package::OpenBytes(c.bytes, c.limits));
    EXPECT_TRUE(Logged(c.logged));
  }
  // The same archives as files.
  char pattern[] = "/tmp/rebus-package-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string path = std::string(pattern) + "/w_85_0.pkg";
  // The 20000 added zeros alone reach the limit, so the file exceeds it whatever the compressed
  // size of the package is.
  ASSERT_TRUE(platform::WriteWholeFile(path, zip + std::string(20000, '\0')));
  EXPECT_FALSE(platform::Package::OpenFile(path, small));
  EXPECT_TRUE(Logged("w_85_0.pkg cannot be opened: it is larger than 20000 bytes"));
  ASSERT_TRUE(platform::WriteWholeFile(path, Patched(named, "xx/evil.txt", "../evil.txt")));
  EXPECT_FALSE(platform::Package::OpenFile(path));
  EXPECT_TRUE(Logged("unsafe name"));
  std::filesystem::remove_all(pattern);
}

// A deflated entry of 20 MiB of zeros takes 20 KB in the archive: it is refused before anything is
// unpacked, by the size the archive declares.
TEST(PackageTest, ZipBombIsRefusedByItsDeclaredSize) {
  // 20 MiB is 20971520 bytes, above the default entry limit of 16777216 (16 MiB).
  const std::string bomb = platform::BuildPackage({{"1_85.jpg", std::string(20u << 20, '\0')}});
  // The archive has to be small itself, or the refusal could be about its own size.
  ASSERT_LT(bomb.size(), 100000u);
  platform::TakeCapturedLog();
  EXPECT_FALSE(platform::Package::OpenBytes(bomb));
  EXPECT_TRUE(Logged("\"1_85.jpg\" of 20971520 bytes is larger than 16777216"));
}

TEST(PackageTest, BuildingRefusesNamesThatOpeningWould) {
  // The builder and the name check have to agree: parent steps, absolute paths, a drive letter, a
  // control character and the empty name fail in both.
  for (const char* name : {"../x", "/x", "a/../../x", "..", "C:x", "a\tb", ""}) {
    EXPECT_EQ(platform::BuildPackage({{name, "x"}}), "") << name;
    EXPECT_FALSE(platform::IsSafePackageName(name)) << name;
  }
  // A repeated name fails the whole build; neither content wins.
  EXPECT_EQ(platform::BuildPackage({{"a.txt", "1"}, {"a.txt", "2"}}), "");
  // Two dots are harmless inside a longer part such as "a..b". A trailing slash and letters
  // outside ASCII are accepted too.
  for (const char* name : {"W_85.xml", "pictures/card1.png", "a..b", "..a/b..", "folder/", "ёлка.txt"})
    EXPECT_TRUE(platform::IsSafePackageName(name)) << name;
}

TEST(PackageTest, TextAndPictureAssetsAreReadWithinTheirLimits) {
  platform::Image picture{100, 50, std::vector<std::uint8_t>(100 * 50 * 4, 200)};
  const std::string png = platform::EncodePng(picture);
  const std::string jpeg = platform::EncodeJpeg(picture);
  const std::string xml = R"(<levels><level body="КОТ"/></levels>)";
  auto package = platform::Package::OpenBytes(platform::BuildPackage({{"W_85.xml", "\xEF\xBB\xBF" + xml},
                                                                      {"1_85.jpg", jpeg},
                                                                      {"card.png", png},
                                                                      {"notes.txt", "not a picture"}}));
  ASSERT_TRUE(package);

  EXPECT_EQ(package->ReadText("W_85.xml"), xml);  // the byte order mark is dropped
  // The limit counts the stored bytes, including the three of the byte order mark: size + 3 just
  // fits and size + 2 is refused, although the returned text is shorter.
  EXPECT_EQ(package->ReadText("W_85.xml", xml.size() + 3), xml);
  platform::TakeCapturedLog();
  EXPECT_FALSE(package->ReadText("W_85.xml", xml.size() + 2));
  EXPECT_TRUE(Logged("\"W_85.xml\" of " + std::to_string(xml.size() + 3) + " bytes is larger than"));
  EXPECT_FALSE(package->ReadText("W_86.xml"));
  EXPECT_TRUE(Logged("has no entry \"W_86.xml\""));

  platform::Image jpg = package->ReadImage("1_85.jpg");
  // JPEG is lossy, so only the dimensions are compared; the PNG below has to return the exact
  // pixels.
  EXPECT_EQ(jpg.width, 100);
  EXPECT_EQ(jpg.height, 50);
  EXPECT_EQ(package->ReadImage("card.png").pixels, picture.pixels);
  platform::TakeCapturedLog();
  // One byte under the encoded size, which shows that the limit applies to the entry's bytes and
  // not to the decoded pixels.
  EXPECT_TRUE(package->ReadImage("card.png", png.size() - 1).Empty());
  EXPECT_TRUE(Logged("is larger than"));
  // The byte limit is left generous here so that the side limit of 99 is what refuses the picture.
  EXPECT_TRUE(package->ReadImage("card.png", platform::kMaxImageAssetBytes, 99).Empty());  // 100 wide
  EXPECT_TRUE(Logged("100 x 50 pixels is refused"));
  EXPECT_TRUE(package->ReadImage("notes.txt").Empty());
  EXPECT_TRUE(Logged("neither PNG nor JPEG"));
  EXPECT_TRUE(package->ReadImage("absent.jpg").Empty());
}

// Mutated packages (flipped bits, overwritten and cut bytes, repeated chunks) never crash the reader, and
// whatever opens reads only safe names within the limits.
TEST(PackageTest, MutatedPackagesOpenOrFailCleanly) {
  // The largest entry has 3003 bytes, under the limit of 4000 set below, so an undamaged seed
  // reads in full.
  const std::string seed = platform::BuildPackage({{"W_85.xml", R"(<levels><level body="КОТ"/></levels>)"},
                                                   {"1_85.jpg", std::string(3000, 'j') + "peg"},
                                                   {"folder/", ""},
                                                   {"folder/x.bin", std::string("\0\1\2\3", 4)}});
  ASSERT_FALSE(seed.empty());
  // A fixed seed makes a failing run repeatable.
  std::mt19937 random(20240601);
  // Gives 0 to n - 1. n must not be 0, as n - 1 would wrap round to the largest size_t.
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  platform::PackageLimits limits;
  limits.maxEntryBytes = 4000;
  int opened = 0;
  const int kRuns = 4000;
  for (int run = 0; run < kRuns; ++run) {
    std::string bytes = seed;
    for (int edits = 1 + static_cast<int>(pick(4)); edits > 0; --edits) {
      switch (pick(5)) {
        case 0:
          bytes[pick(bytes.size())] ^= static_cast<char>(1 << pick(8));
          break;
        case 1:
          bytes[pick(bytes.size())] = static_cast<char>(pick(2) ? 0xff : 0);
          break;
        case 2:
          // The + 1 keeps at least one byte, so the next edit still has a position to pick.
          bytes.resize(pick(bytes.size()) + 1);
          break;
        case 3: {
          size_t at = pick(bytes.size());
          // substr makes a copy before the insertion and stops at the end of the data, so a chunk
          // may be shorter than the length picked.
          bytes.insert(at, bytes.substr(pick(bytes.size()), 1 + pick(64)));
          break;
        }
        default: {  // a 4-byte field set to an extreme
          size_t at = pick(bytes.size());
          const char* extremes[] = {"\xff\xff\xff\xff", "\0\0\0\0", "\xff\xff\0\0", "\0\0\0\x80"};
          // The explicit 4 is needed because the extremes contain zero bytes. Near the end fewer
          // bytes are replaced than written: at the last byte one gives way to four and the
          // archive grows by three.
          bytes.replace(at, std::min<size_t>(4, bytes.size() - at), extremes[pick(4)], 4);
        }
      }
      if (bytes.empty()) bytes = "P";
    }
    auto package = platform::Package::OpenBytes(bytes, limits);
    // A refusal is a valid outcome; only packages that open are held to the checks below.
    if (!package) continue;
    ++opened;
    for (const auto& name : package->Entries()) {
      ASSERT_TRUE(platform::IsSafePackageName(name)) << name;
      auto read = package->Read(name);
      if (read) {
        EXPECT_LE(read->size(), limits.maxEntryBytes);
      }
      package->ReadImage(name);
    }
  }
  platform::TakeCapturedLog();
  // More than 200 of the 4000 runs have to open, or the checks inside the loop would hardly be
  // exercised.
  EXPECT_GT(opened, kRuns / 20);  // the mutations reach the entries, not only the archive's frame
}

}  // namespace
