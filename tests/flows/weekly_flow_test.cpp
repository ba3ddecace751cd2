// The weekly rebus over the stage map, played on the real game against a real rebus-server as the storage
// (its clock pinned to Monday 2021-05-03: week 85, the first weekly rebus of the content).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/flows/daily_flow_fixture.h"

namespace flows {
namespace {

namespace fs = std::filesystem;

constexpr char kPackagePath[] = "/storage/android/w_85_0.pkg";

// The answer of week 85: a fresh server gives it the first rebus of the content's weekly set.
std::string WeekAnswer() {
  const char* dir = std::getenv("REBUS_SOURCE_DIR");
  std::ifstream in(std::string(dir != nullptr && *dir != '\0' ? dir : ".") + "/content/weekly/weekly.json");
  const Json set = Json::parse(in, nullptr, false);
  return set.is_array() && !set.empty() ? set[0].value("answer", "") : "";
}

class WeeklyFlow : public DailyFlowTest {
 protected:
  // The game on the stage map with `pencils` and `money`, once the time service has given the week.
  void OpenMap(int pencils, int money = 100) {
    LaunchGame();
    OpenMapAfterLaunch(pencils, money, 85);
  }
  void OpenMapAfterLaunch(int pencils, int money, int week) {
    ReachMainMenu();
    SetIntPref("Pensil", pencils);
    SetIntPref("money", money);
    EnterRegularMode();
    ASSERT_TRUE(WaitForServer([&] { return IntPref("WR") == week && IntPref("H").has_value(); }))
        << "the time service never gave the week";
    Advance(0.5);
    block = PathOf("Stages_0");
    game = PathOf("WeeklyRebusGame");
  }
  // Taps the waiting block, then the active one; the weekly view opens (its loading shown).
  void OpenWeeklyView() {
    if (ActiveAt(block + "/WeeklyWait")) {
      Click(block + "/WeeklyWait");
      ASSERT_TRUE(WaitUntil([&] { return ActiveAt(block + "/WeeklyActive"); }, 3))
          << "the block never opened";
    }
    Click(block + "/WeeklyActive");
    ASSERT_TRUE(WaitUntil([&] { return ActiveAt(game); }, 1)) << "the weekly view never opened";
  }
  // Opens the view and waits for the picture behind its frame.
  void OpenWeeklyRebus() {
    OpenWeeklyView();
    ASSERT_TRUE(WaitForServer([&] { return ActiveAt(game + "/Border") && !ActiveAt(game + "/Loading"); }))
        << "the weekly picture never showed";
    Advance(0.2);
  }
  // Waits for the download-failed window.
  void WaitForDownloadFailed() {
    ASSERT_TRUE(WaitForServer([&] { return ClickableAt(game + "/NoServerWin/CloseBtn"); }))
        << "the download-failed window never showed";
  }
  void AnswerWeekly(const std::string& text) {
    TypeAnswer(text);
    Click(game + "/TextInputWeek/CheckAnswBtn");
  }
  // The stage map takes taps again: its first stage opens.
  void ExpectMapWorks() {
    EXPECT_TRUE(ActiveAt(PathOf("ScrollableArea")));
    EXPECT_FALSE(ActiveAt(game));
    OpenStage(1);
  }
  void WriteDeviceFile(const std::string& name, const std::string& bytes) {
    std::ofstream(dataDir / name, std::ios::binary) << bytes;
  }
  size_t Downloads(const std::string& path = kPackagePath) { return Requests("GET", path).size(); }

  const std::string answer = WeekAnswer();
  std::string block, game;
};

TEST_F(WeeklyFlow, TheBlockCountsDownThePackageIsDownloadedAndKeptAndTheAnswerIsChecked) {
  OpenMap(/*pencils=*/4);
  ASSERT_TRUE(ActiveAt(block + "/WeeklyWait"));
  EXPECT_FALSE(ActiveAt(block + "/WeeklyActive"));
  Click(block + "/WeeklyWait");
  ASSERT_TRUE(WaitUntil([&] { return ActiveAt(block + "/WeeklyActive"); }, 3));
  // The time service said 14:30:12 UTC: the week's day ends in 09:29:48; the countdown runs on the clock.
  Advance(1.0);
  const std::string first = TextAt(block + "/WeeklyActive/TimeTxt");
  ASSERT_EQ(first.size(), 8u) << first;
  EXPECT_EQ(first.substr(0, 3), "09:");
  Advance(61);
  EXPECT_NE(TextAt(block + "/WeeklyActive/TimeTxt"), first);

  EXPECT_EQ(Downloads(), 0u);
  OpenWeeklyRebus();
  EXPECT_EQ(Downloads(), 1u);
  EXPECT_EQ(Requests("GET", kPackagePath).front().value("status", 0), 200);
  EXPECT_TRUE(fs::exists(dataDir / "w_85_0.pkg"));
  EXPECT_FALSE(ActiveAt(PathOf("ScrollableArea")));
  EXPECT_FALSE(ActiveAt(game + "/Border/Maskss"));
  ASSERT_TRUE(ClickableAt(game + "/TextInputWeek/CheckAnswBtn"));

  AnswerWeekly("НЕВЕРНО");
  Advance(0.1);
  EXPECT_EQ(Vector(game + "/TextInputWeek/InputBG/TextBoxStart/InputText", "color"),
            (std::vector<double>{1, 0, 0, 1}));
  Advance(1.0);
  EXPECT_FALSE(ActiveAt(PathOf("LevelComplete")));
  EXPECT_TRUE(ClickableAt(game + "/TextInputWeek/CheckAnswBtn"));

  AnswerWeekly(answer);
  ASSERT_TRUE(WaitUntil([&] { return ActiveAt(PathOf("LevelComplete")); }, 2));
  EXPECT_FALSE(ActiveAt(game + "/TextInputWeek/CheckAnswBtn"));
  EXPECT_EQ(Downloads(), 1u);
}

TEST_F(WeeklyFlow, ASecondRunOpensTheDeviceCopyWithTheNetworkOff) {
  OpenMap(/*pencils=*/4);
  OpenWeeklyRebus();
  ASSERT_EQ(Downloads(), 1u);
  RestartGame();
  ReachMainMenu();
  Cmd({{"cmd", "network"}, {"online", false}});
  EnterRegularMode();
  block = PathOf("Stages_0");
  game = PathOf("WeeklyRebusGame");
  EXPECT_EQ(IntPref("WR"), 85);  // the week the last time reading gave
  OpenWeeklyRebus();
  EXPECT_EQ(Downloads(), 1u);
  EXPECT_TRUE(Logged("Loaded local bundle - instantiating :: 1_85.jpg"));
  // The back key leads to the map, and the block opens the rebus again.
  Cmd({{"cmd", "key"}, {"key", "back"}});
  Advance(0.5);
  EXPECT_EQ(SceneIndex(), 2);
  EXPECT_FALSE(ActiveAt(game));
  EXPECT_TRUE(ActiveAt(PathOf("ScrollableArea")));
  OpenWeeklyRebus();
  AnswerWeekly(answer);
  EXPECT_TRUE(WaitUntil([&] { return ActiveAt(PathOf("LevelComplete")); }, 2));
}

TEST_F(WeeklyFlow, MissingPencilsAreBoughtAtTheSettingsPriceAndUnlockTheAnswerForTheHour) {
  OpenMap(/*pencils=*/1, /*money=*/180);
  OpenWeeklyRebus();
  // One pencil lifts one mask; the field waits for the other three.
  EXPECT_FALSE(ActiveAt(game + "/Border/Maskss/Mask1"));
  EXPECT_TRUE(ActiveAt(game + "/Border/Maskss/Mask4"));
  EXPECT_FALSE(ActiveAt(game + "/TextInputWeek"));
  EXPECT_EQ(TextAt(game + "/Locked/Pencils"), "✎ 1 / 4");

  Click(game + "/Locked/PencilBtn");
  const std::string window = PathOf("BuyPenWin");
  ASSERT_TRUE(WaitUntil([&] { return ClickableAt(window + "/BuyBtn"); }, 1));
  EXPECT_TRUE(ActiveAt(window + "/Need3"));
  EXPECT_EQ(TextAt(window + "/Price/PensilPrice"), "150");  // 3 × "PricePecil" 50
  // The back key closes the window and leaves the rebus open.
  Cmd({{"cmd", "key"}, {"key", "back"}});
  Advance(0.5);
  EXPECT_EQ(SceneIndex(), 2);
  EXPECT_FALSE(ActiveAt(window));
  EXPECT_TRUE(ActiveAt(game));
  EXPECT_EQ(IntPref("money"), 180);

  Click(game + "/Locked/PencilBtn");
  ASSERT_TRUE(WaitUntil([&] { return ClickableAt(window + "/BuyBtn"); }, 1));
  Advance(0.4);  // the window grows to its size
  Click(window + "/BuyBtn");
  Advance(0.5);
  EXPECT_EQ(IntPref("money"), 30);
  EXPECT_EQ(IntPref("DP"), IntPref("H"));
  EXPECT_FALSE(ActiveAt(window));
  EXPECT_FALSE(ActiveAt(game + "/Border/Maskss"));
  ASSERT_TRUE(ClickableAt(game + "/TextInputWeek/CheckAnswBtn"));
  AnswerWeekly(answer);
  EXPECT_TRUE(WaitUntil([&] { return ActiveAt(PathOf("LevelComplete")); }, 2));
}

TEST_F(WeeklyFlow, ADamagedDeviceCopyIsRemovedAndFetchedAfresh) {
  WriteDeviceFile("w_85_0.pkg", "PK\x03\x04 cut short");
  OpenMap(/*pencils=*/4);
  OpenWeeklyRebus();
  EXPECT_TRUE(Logged("The weekly package on the device is damaged and was removed: " +
                     (dataDir / "w_85_0.pkg").string()));
  EXPECT_EQ(Downloads(), 1u);
  EXPECT_GT(fs::file_size(dataDir / "w_85_0.pkg"), 1000u);
  AnswerWeekly(answer);
  EXPECT_TRUE(WaitUntil([&] { return ActiveAt(PathOf("LevelComplete")); }, 2));
}

// A Tuesday, whose time replies keep the week a player already has: here week 84, before the storage's
// first package.
class WeeklyMissingWeekFlow : public WeeklyFlow {
 protected:
  WeeklyMissingWeekFlow() { serverStart = "2021-05-04T14:30:12"; }
  void OpenMapOfWeek84() {
    LaunchGame();
    SetIntPref("WR", 84);
    SetIntPref("DailyD", 4);  // that day's reward is taken
    OpenMapAfterLaunch(/*pencils=*/4, /*money=*/100, 84);
  }
};

TEST_F(WeeklyMissingWeekFlow,
       ADamagedCopyOfAWeekTheStorageDoesNotHaveShowsTheDownloadFailedWindowAndTheMapGoesOn) {
  WriteDeviceFile("w_84_0.pkg", "not a package");
  OpenMapOfWeek84();
  OpenWeeklyView();
  WaitForDownloadFailed();
  EXPECT_FALSE(fs::exists(dataDir / "w_84_0.pkg"));
  ASSERT_EQ(Downloads("/storage/android/w_84_0.pkg"), 1u);
  EXPECT_EQ(Requests("GET", "/storage/android/w_84_0.pkg").front().value("status", 0), 404);
  EXPECT_FALSE(fs::exists(dataDir / "w_84_0.pkg"));
  Click(game + "/NoServerWin/CloseBtn");
  Advance(0.5);
  ExpectMapWorks();
}

TEST_F(WeeklyMissingWeekFlow, TheBackKeyClosesTheDownloadFailedWindowAndTheMapGoesOn) {
  OpenMapOfWeek84();
  OpenWeeklyView();
  WaitForDownloadFailed();
  Cmd({{"cmd", "key"}, {"key", "back"}});
  Advance(0.5);
  EXPECT_EQ(SceneIndex(), 2);
  ExpectMapWorks();
}

}  // namespace
}  // namespace flows
