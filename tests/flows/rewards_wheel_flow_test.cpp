// The fortune wheel of the main menu played on the real binary.
#include "tests/flows/rewards_flow_fixture.h"

namespace flows {
namespace {

// Captions are compared letter by letter. WaitForSpinToEnd looks for this same text, so a change
// of wording must be made in both places.
constexpr char kSpinning[] = "Удачи!";
constexpr char kSpinForVideo[] = "▶ Крутить за видео";

class WheelSeeds : public RewardsFlow, public ::testing::WithParamInterface<int> {};

TEST_P(WheelSeeds, AFreeSpinPaysTheSectorItStopsOn) {
  StartAtMainMenu(GetParam());
  // Fatal, because the payout below is worked out as the balance less 100.
  ASSERT_EQ(IntPref("money"), 100);
  ASSERT_EQ(IntPref("FortuneCount"), 1);
  EXPECT_TRUE(ActiveAt("MainMenu/Top/Fortune/FortuneBadge")) << "the button tells of the free spin";
  OpenWheel();
  EXPECT_EQ(SpinText(), "Крутить!");
  EXPECT_EQ(TextAt(Wheel("SpinInfo")), "Бесплатных вращений: 1");
  NewEvents();

  Click(Wheel("SpinBtn"));
  ASSERT_TRUE(WaitForSpinToEnd());
  // The prize is not fixed per seed but taken from the balance. If the balance were 160, paid
  // would be 60, and the disc must show "60", the window "+60", the event name end in 60 and both
  // counters end on 160.
  const int paid = *IntPref("money") - 100;
  EXPECT_EQ(AmountUnderThePointer(), std::to_string(paid));
  EXPECT_EQ(TextAt(Wheel("WonText")), "+" + std::to_string(paid));
  EXPECT_EQ(IntPref("FortuneCount"), 0);
  NewEvents();
  EXPECT_EQ(EventsNamed("User_won_in_fortune_" + std::to_string(paid)).size(), 1u);
  // The prize flew to the window's counter, which ends on the balance.
  EXPECT_EQ(TextAt(Wheel("CoinPanel/CoinTxt")), std::to_string(100 + paid));
  EXPECT_FALSE(ActiveAt("MainMenu/Top/Fortune/FortuneBadge"));

  // Closed by its button; the menu's counter shows the balance.
  Click(Wheel("CloseBtn"));
  EXPECT_TRUE(WaitUntil([&] { return !ActiveAt(Wheel("Wheel")); }, 2));
  EXPECT_EQ(TextAt("MainMenu/Top/CoinPanel/CoinTxt"), std::to_string(100 + paid));
}

// The test holds no expected amount for a seed, so another seed can be added here without further
// changes.
INSTANTIATE_TEST_SUITE_P(Seeds, WheelSeeds, ::testing::Values(3, 11, 42));

using WheelFlow = RewardsFlow;

TEST_F(WheelFlow, TheSecondSpinOfTheDayAsksForAVideoThatSpinsOnlyWhenWatchedToTheEnd) {
  StartAtMainMenu(5);
  // The length is set before a video is made available, and the waits below are chosen around it:
  // 2.0 is too early to count as watched, 5.5 is past the end.
  Cmd({{"cmd", "ads"}, {"video_seconds", 5}});
  OpenWheel();
  Click(Wheel("SpinBtn"));
  ASSERT_TRUE(WaitForSpinToEnd());
  const int afterFreeSpin = *IntPref("money");
  EXPECT_EQ(IntPref("FortuneCount"), 0);
  EXPECT_EQ(SpinText(), "Загружаем видео…") << "no video has loaded yet";
  EXPECT_FALSE(ClickableAt(Wheel("SpinBtn")));

  Cmd({{"cmd", "ads"}, {"video", true}});
  ASSERT_TRUE(WaitUntil([&] { return SpinText() == kSpinForVideo; }, 2));
  // A double tap asks for one video; closing it early spins nothing and pays nothing.
  Click(Wheel("SpinBtn"));
  Tap(Wheel("SpinBtn"));
  EXPECT_EQ(AdsState()["shownVideos"], Json::array({"Fortune"}));
  Advance(2.0);
  Click("LocalAdNetwork/Video/Close");
  Advance(1.0);
  // While a video is on screen this field holds its placement name as a string, so any other type
  // means that none is showing.
  EXPECT_FALSE(AdsState()["showing"].is_string());
  EXPECT_EQ(IntPref("money"), afterFreeSpin);
  EXPECT_EQ(IntPref("FortuneCount"), 0);
  EXPECT_NE(SpinText(), kSpinning);
  // A report that comes after the video has gone pays nothing either.
  TryCmd({{"cmd", "ads"}, {"complete", true}});
  Advance(1.0);
  EXPECT_EQ(IntPref("money"), afterFreeSpin);

  // Watched to the end: the wheel spins and pays; a repeated report pays nothing more.
  ASSERT_TRUE(WaitUntil([&] { return SpinText() == kSpinForVideo; }, 3)) << "the next video loads";
  NewEvents();
  Click(Wheel("SpinBtn"));
  Advance(5.5);
  EXPECT_EQ(AdsState()["ended"], true);
  Click("LocalAdNetwork/Video/Close");
  ASSERT_TRUE(WaitForSpinToEnd());
  // The repeated report is sent before the prize is measured. A second payout would make the
  // difference disagree with the amount under the pointer, and a second spin would move the count
  // below -1.
  TryCmd({{"cmd", "ads"}, {"complete", true}});
  Advance(2.0);
  const int paid = *IntPref("money") - afterFreeSpin;
  EXPECT_EQ(AmountUnderThePointer(), std::to_string(paid));
  EXPECT_EQ(IntPref("FortuneCount"), -1);
  EXPECT_NE(SpinText(), kSpinning) << "one spin for one video";
  NewEvents();
  EXPECT_EQ(EventsNamed("User_won_in_fortune_" + std::to_string(paid)).size(), 1u);
  EXPECT_EQ(AdsState()["shownVideos"], Json::array({"Fortune", "Fortune"}));
}

TEST_F(WheelFlow, ASpinPaidByAVideoIsKeptWhenTheGameQuitsMidSpin) {
  StartAtMainMenu(7);
  Cmd({{"cmd", "ads"}, {"video", true}, {"video_seconds", 1}});
  OpenWheel();
  Click(Wheel("SpinBtn"));
  ASSERT_TRUE(WaitForSpinToEnd());
  const int afterFreeSpin = *IntPref("money");
  ASSERT_TRUE(WaitUntil([&] { return SpinText() == kSpinForVideo; }, 3));
  Click(Wheel("SpinBtn"));
  // Longer than the one-second video, so the close that follows counts as watched to the end.
  Advance(1.5);
  Click("LocalAdNetwork/Video/Close");
  // WaitForSpinToEnd would run through to the payout; here the test must stop as soon as the spin
  // has begun, to quit in the middle of it.
  ASSERT_TRUE(WaitUntil([&] { return SpinText() == kSpinning; }, 2));
  Advance(1.0);
  QuitGame();  // mid-spin, nothing paid yet

  StartAtMainMenu(7);
  // An unchanged balance shows that the interrupted spin was neither paid at the quit nor at the
  // restart, which leaves its prize to the spin below.
  EXPECT_EQ(IntPref("money"), afterFreeSpin);
  EXPECT_TRUE(ActiveAt("MainMenu/Top/Fortune/FortuneBadge")) << "the kept spin is offered";
  OpenWheel();
  EXPECT_EQ(SpinText(), "Крутить!");
  Click(Wheel("SpinBtn"));
  ASSERT_TRUE(WaitForSpinToEnd());
  const int paid = *IntPref("money") - afterFreeSpin;
  EXPECT_EQ(AmountUnderThePointer(), std::to_string(paid));
  // The same count as after a video spin that was not interrupted: the free spin took it from 1 to
  // 0, the paid one to -1.
  EXPECT_EQ(IntPref("FortuneCount"), -1);
  EXPECT_NE(SpinText(), "Крутить!") << "the kept spin is used up";
  EXPECT_EQ(AdsState()["shownVideos"], Json::array()) << "it asked for no video";
}

TEST_F(WheelFlow, TheBackKeyDuringAVideoLeavesTheWheelThatPaysForIt) {
  StartAtMainMenu(4);
  // Takes away the free spin before the wheel opens, so that the first press already asks for a
  // video.
  SetIntPref("FortuneCount", 0);
  Cmd({{"cmd", "ads"}, {"video", true}, {"video_seconds", 3}});
  OpenWheel();
  ASSERT_TRUE(WaitUntil([&] { return SpinText() == kSpinForVideo; }, 3));
  Click(Wheel("SpinBtn"));
  ASSERT_EQ(AdsState()["showing"], "Fortune");
  // Pressed twice, since a key that got past the video could close the wheel first and leave the
  // menu next; the wheel and the scene are both checked.
  Cmd({{"cmd", "key"}, {"key", "back"}});
  Cmd({{"cmd", "key"}, {"key", "back"}});
  Advance(3.5);
  EXPECT_TRUE(ActiveAt(Wheel("Wheel"))) << "the key was the video's";
  EXPECT_EQ(SceneIndex(), 1);
  Click("LocalAdNetwork/Video/Close");
  ASSERT_TRUE(WaitForSpinToEnd());
  EXPECT_GT(*IntPref("money"), 100) << "the watched video paid its spin";
}

TEST_F(WheelFlow, TheBackKeyClosesTheWheelButNotWhileItSpins) {
  StartAtMainMenu(9);
  OpenWheel();
  Click(Wheel("SpinBtn"));
  Advance(1.0);
  Cmd({{"cmd", "key"}, {"key", "back"}});
  Advance(1.0);
  EXPECT_TRUE(ActiveAt(Wheel("Wheel"))) << "a spin runs to its payout";
  ASSERT_TRUE(WaitForSpinToEnd());
  // The pref is an optional, and an empty one compares less than any number, so a missing balance
  // fails here too.
  EXPECT_GT(IntPref("money"), 100);
  // The same key that was ignored during the spin now closes the window, so only the end of the
  // spin makes the difference.
  Cmd({{"cmd", "key"}, {"key", "back"}});
  EXPECT_TRUE(WaitUntil([&] { return !ActiveAt(Wheel("Wheel")); }, 2));
  EXPECT_EQ(SceneIndex(), 1) << "the key closed the window only";
}

}  // namespace
}  // namespace flows
