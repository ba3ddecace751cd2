// Runs rebus-art on a small content folder, as scripts/make-content does.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Answers by place, counted from 0. WriteContent takes place 0 from its arguments, so only the
// entries from ДОМ on reach the file.
const char* const kWords[] = {"КОТ", "ДОМ", "ЛУК", "СОК", "ЛЕС", "МАК", "СЫР", "НОС", "ЖУК"};

// Gives each test its own content folder: WriteContent fills in the descriptions, Run starts the
// real tool on them as a separate process, and Read and LeafPixels inspect what it left on disk.
// Nothing is shared in memory with the tool, so the files, the exit status and stderr are all a
// test can judge by.
class RebusArt : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("rebus_art_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left under the same name. The refusal test depends
    // on this, since it checks that output files don't exist.
    fs::remove_all(dir);
    fs::create_directories(dir / "regular");
    fs::create_directories(dir / "daily");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Stage 1: place 0 is ЛИСА drawn as "лист," + "А" unless `firstPlace` gives another description; the
  // rest are written out.
  void WriteContent(const std::string& firstAnswer, const std::string& firstPlace = "") {
    // Opening truncates the file, so a second call in one test replaces the content. Both streams
    // close when the function returns, which flushes them before Run starts the tool.
    std::ofstream regular(dir / "regular" / "rebuses.json");
    regular << "[\n";
    if (!firstPlace.empty())
      regular << firstPlace;
    else
      regular
          << R"({"stage": 1, "place": 0, "answer": ")" << firstAnswer
          << R"(", "hint": "лист", "bg": "#F4D7D7", "parts": [{"picture": "лист", "emoji": "🍁", "commasAfter": 1}, {"text": "А"}]})";
    for (int p = 1; p < 9; ++p)
      regular << ",\n{\"stage\": 1, \"place\": " << p << ", \"answer\": \"" << kWords[p]
              << "\", \"hint\": \"h" << p << "\", \"bg\": \"#D7F4E0\", \"parts\": [{\"text\": \"" << kWords[p]
              << "\"}]}";
    regular << "\n]\n";
    // The daily entry has no reading and is split over two lines, so the tool has to add the
    // reading and lay the entry out anew. ГР plus дом without its first letter gives гром.
    std::ofstream daily(dir / "daily" / "daily.json");
    daily
        << R"([{"id": "d001", "answer": "гром", "picture": "pictures/d001.png", "hint": "дом", "bg": "#FFFFFF",
               "parts": [{"text": "ГР"}, {"picture": "дом", "emoji": "🏠", "commasBefore": 1}]}])";
  }

  // Returns the tool's exit code, or -1 if it ended by a signal. Messages go to stderr.txt in the
  // test folder, overwritten by each run, so read them before running again.
  int Run() {
    const char* bin = std::getenv("REBUS_BIN_DIR");
    std::string tool = bin ? std::string(bin) + "/rebus-art" : std::string(REBUS_ART_PATH);
    std::string command =
        tool + " --content '" + dir.string() + "' 2>'" + (dir / "stderr.txt").string() + "' >/dev/null";
    int status = std::system(command.c_str());
    // On POSIX std::system returns a wait status rather than the exit code, so an exit with 1 has
    // to be unpacked before it can be compared.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // A missing file reads as empty text, so a search in it simply finds nothing.
  std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The number of red-orange pixels (the maple leaf) of a picture, sampled every other pixel.
  int LeafPixels(const fs::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return -1;
    // Converting to one fixed format lets the shifts below pick out alpha, red and blue whatever
    // format the file decoded to.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!picture) return -1;
    int leaf = 0;
    for (int y = 0; y < picture->h; y += 2)
      for (int x = 0; x < picture->w; x += 2) {
        // The pitch is in bytes and may include padding, so it is divided by 4 to step in 32-bit
        // pixels: a pitch of 2048 puts row 2 at index 1024.
        Uint32 p = static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x];
        // Red must exceed blue by more than 80 on an opaque pixel. White differs by 0 and the pale
        // #F4D7D7 by 244 - 215 = 29, so neither counts. The casts to int keep the difference from
        // wrapping where blue is larger.
        if (static_cast<int>((p >> 16) & 0xFF) - static_cast<int>(p & 0xFF) > 80 && (p >> 24) == 0xFF) ++leaf;
      }
    SDL_FreeSurface(picture);
    return leaf;
  }

  fs::path dir;
};

TEST_F(RebusArt, WritesResourcesAndDrawsEveryPicture) {
  WriteContent("ЛИСА");
  ASSERT_EQ(Run(), 0) << Read(dir / "stderr.txt");
  EXPECT_NE(
      Read(dir / "regular" / "levels_new.xml").find("<St1><a>ЛИСА,ДОМ,ЛУК,СОК,ЛЕС,МАК,СЫР,НОС,ЖУК</a></St1>"),
      std::string::npos);
  EXPECT_NE(Read(dir / "regular" / "stages.json").find("\"MaxStages\": 1"), std::string::npos);
  EXPECT_NE(Read(dir / "regular" / "RebusReadings.json").find("\"ЛИС(Т) + А = ЛИСА\""), std::string::npos);
  // The daily file gets each rebus's reading after its hint and keeps its one-entry-a-line form.
  const std::string daily = Read(dir / "daily" / "daily.json");
  // Comparing everything up to "bg" pins the field order and spacing as well as the reading.
  EXPECT_EQ(
      daily.substr(0, daily.find("\"bg\"")),
      "[\n{\"id\": \"d001\", \"answer\": \"гром\", \"picture\": \"pictures/d001.png\", \"hint\": \"дом\", "
      "\"reading\": \"ГР + (Д)ОМ = ГРОМ\", ");
  // The second run starts from a file that already holds readings, so this catches a tool that
  // would add them twice or reformat its own output.
  ASSERT_EQ(Run(), 0) << Read(dir / "stderr.txt");
  EXPECT_EQ(Read(dir / "daily" / "daily.json"), daily) << "a second run changes the daily file";
  for (int k = 1; k <= 9; ++k)
    EXPECT_TRUE(fs::exists(dir / "regular" / "pictures" / ("R1_" + std::to_string(k) + ".png"))) << k;

  // The picture is a light card with the drawing on it: opaque corners are absent, colour is present.
  SDL_Surface* loaded = IMG_Load((dir / "regular" / "pictures" / "R1_1.png").string().c_str());
  ASSERT_TRUE(loaded) << IMG_GetError();
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->w, 512);
  EXPECT_EQ(picture->h, 512);
  // The lambda reads the surface directly, so it must not be called after picture is freed below.
  auto pixel = [&](int x, int y) {
    return static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x];
  };
  EXPECT_EQ(pixel(0, 0) >> 24, 0u) << "corner should be transparent";
  EXPECT_EQ(pixel(256, 10), 0xFFFFFFFFu) << "card should be white";
  // Every fourth pixel each way gives 128 by 128 = 16384 samples, so more than 200 hits means the
  // leaf covers over about 1% of the picture.
  int coloured = 0;
  for (int y = 0; y < 512; y += 4)
    for (int x = 0; x < 512; x += 4) {
      Uint32 p = pixel(x, y);
      int r = (p >> 16) & 0xFF, b = p & 0xFF;
      if (r - b > 80 && (p >> 24) == 0xFF) ++coloured;  // the red-orange leaf
    }
  SDL_FreeSurface(picture);
  EXPECT_GT(coloured, 200);
  EXPECT_TRUE(fs::exists(dir / "daily" / "pictures" / "d001.png"));
}

// Four commas take room from the picture; drawn smaller and closer, they leave the leaf more than two thirds
// of the area it has beside one comma, so it still reads at the size the game shows it.
TEST_F(RebusArt, ManyCommasLeaveThePictureNearlyItsSize) {
  // Each call rewrites the content and runs the tool again, replacing R1_1.png. The answer has to
  // change with the commas, because the tool refuses a mismatch: листок with four commas leaves
  // ЛИ, and with ОК reads ЛИОК.
  auto leaf = [&](int commas, const char* answer) {
    WriteContent(
        answer,
        std::string(R"({"stage": 1, "place": 0, "answer": ")") + answer +
            R"(", "hint": "листок", "bg": "#F4D7D7", "parts": [{"picture": "листок", "emoji": "🍁", "commasAfter": )" +
            std::to_string(commas) + R"(}, {"text": "ОК"}]})");
    EXPECT_EQ(Run(), 0) << Read(dir / "stderr.txt");
    return LeafPixels(dir / "regular" / "pictures" / "R1_1.png");
  };
  const int one = leaf(1, "ЛИСТООК");
  const int four = leaf(4, "ЛИОК");
  // Without this floor a nearly blank first picture would make the ratio below meaningless.
  ASSERT_GT(one, 1000);
  // Two thirds in whole numbers: if one comma leaves 1200 leaf pixels, four commas must leave more
  // than 800.
  EXPECT_GT(four * 3, one * 2) << "the leaf with four commas covers " << four << " pixels, with one " << one;
}

TEST_F(RebusArt, RefusesContentThatBreaksTheRulesAndWritesNothing) {
  WriteContent("ЛИСТ");  // "лист," + "А" reads ЛИСА
  // The daily entry itself is valid, so finding it unchanged shows that an error in the regular
  // set stops the tool before it writes any file.
  const std::string daily = Read(dir / "daily" / "daily.json");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Read(dir / "daily" / "daily.json"), daily);
  EXPECT_NE(Read(dir / "stderr.txt").find("reads as ЛИСА, not ЛИСТ"), std::string::npos)
      << Read(dir / "stderr.txt");
  EXPECT_FALSE(fs::exists(dir / "regular" / "levels_new.xml"));
  EXPECT_FALSE(fs::exists(dir / "regular" / "RebusReadings.json"));
  EXPECT_FALSE(fs::exists(dir / "regular" / "pictures"));
}

}  // namespace
