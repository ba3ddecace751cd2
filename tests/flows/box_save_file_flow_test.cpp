// Box save files across runs: a later visit opens box 1 from its file with the network off, and files that
// are incomplete or cut short are deleted and the box downloaded again.
#include <fstream>

#include "box_mode/saved_box.h"
#include "tests/flows/box_flow_fixture.h"

namespace flows {
namespace {

using PictavoNewModeUserPlaymode::DecodeSavedBox;
using PictavoNewModeUserPlaymode::EncodeSavedBox;
using PictavoNewModeUserPlaymode::SavedBox;

std::string ReadBytes(const std::filesystem::path& file) {
  // Binary mode keeps the bytes exactly as stored, which the comparison and the cutting in half
  // depend on.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream is closed at the end of the statement, so the bytes are written out
  // before the game starts again.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

int Counting(const std::vector<std::string>& paths, size_t from, const std::string& prefix) {
  int n = 0;
  // rfind with position 0 matches only at the start of the path, and each match adds 1. Starting
  // at `from` leaves out the requests of the earlier run.
  for (size_t i = from; i < paths.size(); ++i) n += paths[i].rfind(prefix, 0) == 0;
  return n;
}

class BoxSaveFileFlow : public BoxFlowTest {
 protected:
  // A first run that downloads box 1 and quits.
  void DownloadBoxOneAndQuit() {
    LaunchGame();
    SkipTutorials();
    EnterBoxMode();
    OpenBox(1);
    ASSERT_TRUE(std::filesystem::exists(SaveFile(0)));
    // Quitting makes the next EnterBoxMode launch a new run, which has to find the box in the file
    // rather than in memory.
    QuitGame();
  }
};

TEST_F(BoxSaveFileFlow, ALaterRunOpensBoxOneFromItsFileWithTheNetworkOff) {
  DownloadBoxOneAndQuit();
  const std::string file = ReadBytes(SaveFile(0));

  EnterBoxMode();
  // The order matters: the list itself needs the server, so the count is taken and the network cut
  // only once it is laid out. Requests after that could only come from opening the box.
  const size_t before = server->RequestPaths().size();
  Cmd({{"cmd", "network"}, {"online", false}});
  OpenBox(1);
  EXPECT_TRUE(Logged("loaded from file"));
  EXPECT_EQ(server->RequestPaths().size(), before) << "nothing is asked of the server";
  EXPECT_EQ(ReadBytes(SaveFile(0)), file) << "a valid file is never rewritten";
  OpenBoxRebus(0);
  EXPECT_EQ(RebusTitle(), "Ребус 1 из 9");
  AnswerBox(ContentBoxes()[0][0].words[0]);
  EXPECT_TRUE(WaitUntil([&] { return ActiveAt(PathOf("LevelCompleteWin")); }, 3)) << "it plays offline";
}

// One way to spoil a save file: `apply` maps the good bytes to the bad ones, and `name` becomes
// part of the test's name, so it must hold no spaces.
struct Damage {
  const char* name;
  std::function<std::string(const std::string&)> apply;
};

class BoxDamagedSaveFileFlow : public BoxSaveFileFlow, public ::testing::WithParamInterface<Damage> {};

TEST_P(BoxDamagedSaveFileFlow, IsDeletedAndTheBoxDownloadedAgain) {
  DownloadBoxOneAndQuit();
  // The damage is done between the two runs, while no game has the file open.
  WriteBytes(SaveFile(0), GetParam().apply(ReadBytes(SaveFile(0))));

  EnterBoxMode();
  const size_t before = server->RequestPaths().size();
  OpenBox(1);
  EXPECT_TRUE(Logged("Save is corrupted"));
  EXPECT_TRUE(Logged("deleted box #0 file"));
  EXPECT_TRUE(Logged("reloading boxes, file is corrupted"));
  const std::vector<std::string> paths = server->RequestPaths();
  // The closing slash limits the count to the rebuses of box 1, leaving out the box's own record
  // and box 10.
  EXPECT_EQ(Counting(paths, before, "/multi-card-rebuses/1/"), 9) << "the box is downloaded once more";
  // Nine previews and two cards for each of nine rebuses make 27 pictures.
  EXPECT_EQ(Counting(paths, before, "/pictures/boxes/b01_"), 9 + 18);
  // The new file is decoded as well, since the request counts alone would not show that complete
  // pictures reached the disk.
  const auto rewritten = DecodeSavedBox(ReadBytes(SaveFile(0)));
  ASSERT_TRUE(rewritten.box.has_value()) << rewritten.error;
  EXPECT_EQ(rewritten.box->levels.size(), 9u);
  for (const auto& level : rewritten.box->levels)
    for (const auto& card : level.cards) EXPECT_FALSE(card.cardImage.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BoxDamagedSaveFileFlow,
    ::testing::Values(Damage{"EmptyCardPicture",
                             [](const std::string& bytes) {
                               // If the bytes do not decode, an empty box stands in, and the size
                               // checks below keep the indexing within bounds.
                               SavedBox box = DecodeSavedBox(bytes).box.value_or(SavedBox{});
                               if (box.levels.size() > 1 && box.levels[1].cards.size() > 1)
                                 box.levels[1].cards[1].cardImage.clear();
                               // Encoding again gives a file in the proper format with just one
                               // picture empty, unlike the cut file, which loses its second half.
                               return EncodeSavedBox(box).value_or("");
                             }},
                      Damage{"CutShort",
                             [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flows
