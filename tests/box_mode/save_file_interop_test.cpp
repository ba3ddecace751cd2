// Box save files against .NET's own binary formatter (Mono): our files load there into the same object
// tree, and the formatter's files load in our reader. Trees are compared as printed text, since the
// formatter reads a mis-structured member silently as null.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "box_mode/saved_box.h"
#include "tests/box_mode/saved_box_tree.h"
#include "tests/driver/child_process.h"

namespace {

using namespace PictavoNewModeUserPlaymode;

class SaveFileInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string(REBUS_MONO).empty() || !std::filesystem::exists(REBUS_SAVE_PEER))
      FAIL() << "the .NET peer needs mono-mcs and mono-runtime (scripts/deps installs them)";
    dir_ = std::filesystem::temp_directory_path() /
           ("rebus_interop_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  RunResult Peer(const std::string& verb, const std::filesystem::path& file) {
    return RunProgram({REBUS_MONO, REBUS_SAVE_PEER, verb, file.string()}, 60);
  }

  std::filesystem::path dir_;
};

std::string Noise(size_t length, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(length, '\0');
  for (char& b : bytes) b = static_cast<char>(rng());
  return bytes;
}

// Five rebuses of two to four cards; pictures from empty to 70 KB; answers with Cyrillic letters, one of
// them long enough for a two-byte length prefix, and one rebus with no answers at all.
SavedBox OurBox() {
  SavedBox box{3, {}};
  for (int l = 1; l <= 5; ++l) {
    SavedLevel level;
    level.inBoxOrder = l;
    level.answers = {"ребус" + std::to_string(l), "ёлка"};
    level.previewImage = Noise(l == 5 ? 0 : 1000 * l * l * 3, l);
    for (int c = 1; c <= 2 + l % 3; ++c) level.cards.push_back({c, Noise(500 * c + l, 100 * l + c)});
    box.levels.push_back(level);
  }
  box.levels[1].answers.push_back(std::string(200, 'w') + "ж");
  box.levels[3].answers.clear();
  return box;
}

TEST_F(SaveFileInterop, OurFileLoadsInTheFormatterAsTheSameTree) {
  const SavedBox box = OurBox();
  auto bytes = EncodeSavedBox(box);
  ASSERT_TRUE(bytes);
  const auto file = dir_ / "SavedBoxN2.asset";
  std::ofstream(file, std::ios::binary) << *bytes;
  RunResult run = Peer("read", file);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, box_test::Tree(box));
}

TEST_F(SaveFileInterop, FormattersFileLoadsInOurReaderAsTheSameTree) {
  const auto file = dir_ / "peer.asset";
  RunResult run = Peer("write", file);
  ASSERT_EQ(run.code, 0) << run.err;
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  SavedBoxRead read = DecodeSavedBox(bytes.str());
  ASSERT_TRUE(read.box) << read.error;
  EXPECT_EQ(box_test::Tree(*read.box), run.out);
  EXPECT_EQ(read.box->levels.size(), 4u);  // the peer's box, not an empty tree on both sides
}

}  // namespace
