// The main menu's daily reward played on the real binary against a rebus-server whose clock gives the day.
#include "tests/flows/rewards_flow_fixture.h"

namespace flows {
namespace {

constexpr char kWindow[] = "MainMenu/DailyReward/DailyChoise";

class DailyRewardFlow : public RewardsFlow {
 protected:
  bool WindowOpen() {
    const std::vector<double> scale = Vector(kWindow, "scale");
    return !scale.empty() && scale[0] == 1 && ActiveAt("MainMenu/DailyReward/DailyBG");
  }
  bool WindowGone() { return Vector("MainMenu/DailyReward", "scale")[0] == 0; }
  // Waits for the window, taps a gift and waits until it shows its coins; the amount it holds.
  int OpenGift(int box) {
    EXPECT_TRUE(WaitUntil([&] { return WindowOpen(); }, 10)) << "no daily reward";
    const std::string prefix = std::string(kWindow) + "/Box_" + std::to_string(box) + "/";
    Click(prefix + std::to_string(box));
    // The other box takes no tap once one is chosen.
    EXPECT_FALSE(Tap(std::string(kWindow) + "/Box_" + std::to_string(1 - box) + "/" + std::to_string(1 - box))
                     .value("clicked", false));
    EXPECT_TRUE(WaitUntil([&] { return !FindAll("DailyCoinsPanel").empty(); }, 5));
    return std::stoi(TextAt(PathOf("DailyCoinsPanel") + "/Amount"));
  }
};

TEST_F(DailyRewardFlow, ComesOncePerServerDayAndAVideoDoublesIt) {
  // Day 3: the gift, doubled by a video however often the button and the service report.
  LaunchGame(7, ServerAt("2021-05-03T10:00:00"));
  Cmd({{"cmd", "ads"}, {"video", true}});
  ReachMainMenu();
  SetIntPref("FortuneCount", -2);
  const int base = OpenGift(0);
  EXPECT_TRUE(base == 60 || base == 120) << base;
  EXPECT_EQ(IntPref("D"), 3);
  EXPECT_EQ(IntPref("DailyD"), 3);
  EXPECT_EQ(IntPref("money"), 100 + base) << "stored when the bonus shows";
  EXPECT_EQ(IntPref("FortuneCount"), 1) << "the free spin is renewed";
  const std::string doubleButton = std::string(kWindow) + "/DoubleDaily";
  ASSERT_TRUE(WaitUntil([&] { return ClickableAt(doubleButton); }, 3));
  ASSERT_TRUE(WaitUntil([&] { return ActiveAt(std::string(kWindow) + "/DailyNTY"); }, 2));
  NewEvents();
  Click(doubleButton);
  Tap(doubleButton);
  EXPECT_EQ(AdsState()["shownVideos"], Json::array({"OpenPictavo"}));
  Cmd({{"cmd", "ads"}, {"complete", true}});
  TryCmd({{"cmd", "ads"}, {"complete", true}});  // a late report
  ASSERT_TRUE(WaitUntil([&] { return WindowGone(); }, 8));
  EXPECT_EQ(IntPref("money"), 100 + 2 * base);
  EXPECT_EQ(TextAt("MainMenu/Top/CoinPanel/CoinTxt"), std::to_string(100 + 2 * base));
  NewEvents();
  EXPECT_EQ(EventsNamed("User_watched_rewarded_ad_for_Daily_Reward").size(), 1u);
  QuitGame();

  // The same server day: no gift, also with the device's date turned forward.
  LaunchGame(7, ServerAt("2021-05-03T10:00:00"));
  Cmd({{"cmd", "clock"}, {"now", "2021-05-09T10:00:00"}, {"utc_offset_minutes", 180}});
  ReachMainMenu();
  Advance(4.0);
  EXPECT_FALSE(WindowOpen());
  EXPECT_EQ(IntPref("money"), 100 + 2 * base);
  QuitGame();

  // The next server day: the gift again; "no thanks" takes it undoubled.
  LaunchGame(7, ServerAt("2021-05-04T10:00:00"));
  Cmd({{"cmd", "ads"}, {"video", true}});
  ReachMainMenu();
  const int second = OpenGift(1);
  const std::string noThanks = std::string(kWindow) + "/DailyNTY";
  ASSERT_TRUE(WaitUntil([&] { return ClickableAt(noThanks); }, 4));
  Click(noThanks);
  ASSERT_TRUE(WaitUntil([&] { return WindowGone(); }, 8));
  EXPECT_EQ(IntPref("money"), 100 + 2 * base + second);
  EXPECT_EQ(IntPref("DailyD"), 4);
  EXPECT_TRUE(AdsState()["shownVideos"].empty());
}

TEST_F(DailyRewardFlow, WithoutAServerDayThereIsNoGift) {
  StartAtMainMenu(7);  // no server: the time service never answers
  Advance(4.0);
  EXPECT_FALSE(WindowOpen());
  EXPECT_FALSE(IntPref("D").has_value() && *IntPref("D") != 0);
  EXPECT_EQ(IntPref("money"), 100);
}

}  // namespace
}  // namespace flows
