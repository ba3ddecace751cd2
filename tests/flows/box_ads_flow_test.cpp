// The box mode's ads from box 3 on: the double win of the level-complete window by a video, the
// interstitial after every third solve, and the bottom banner while the player moves through a box.
#include "tests/flows/box_flow_fixture.h"

namespace flows {
namespace {

TEST_F(BoxFlowTest, FromBoxThreeTheWindowOffersADoubleWinAndEveryThirdSolveShowsAnInterstitial) {
  const std::vector<BoxRebus>& box = ContentBoxes().at(2);
  LaunchGame();
  SkipTutorials();
  Cmd({{"cmd", "set_pref"},
       {"key", "NMOpenedBox3"},
       {"string", R"({"orderNumber":3,"rebuses":[],"opened":false})"}});
  EnterBoxMode();
  Cmd({{"cmd", "ads"}, {"video", true}, {"interstitial", true}});
  const int start = IntPref("money").value_or(0);
  OpenBox(3);
  OpenBoxRebus(0);

  // The double win: a "DoubleWinLevelComplete" video pays 10 more, "+20" in all.
  AnswerBox(box[0].words[0]);
  ASSERT_TRUE(WaitUntil([&] { return ClickableAt(PathOf("DoubleBtn")); }, 5)) << "no double offer in box 3";
  EXPECT_FALSE(ActiveAt(PathOf("NextBtn")));
  Click(PathOf("DoubleBtn"));
  Advance(0.3);
  Cmd({{"cmd", "ads"}, {"complete", true}});
  Advance(0.2);
  EXPECT_TRUE(Logged("double reward received"));
  EXPECT_EQ(TextAt(PathBelow("CoinHolder", "CoinTxt")), "+20");
  ASSERT_TRUE(WaitUntil([&] { return !ActiveAt(PathOf("LevelCompleteWin")); }, 3));
  Advance(1.0);  // the pages slide on to the next rebus
  EXPECT_EQ(IntPref("money"), start + 20);
  EXPECT_EQ(IntPref("adsWatched"), 1);
  EXPECT_TRUE(Cmd({{"cmd", "ads"}})["ads"]["banner"].get<bool>()) << "moving on in box 3 shows the banner";

  // The no-thanks button comes 2 s after the window's offer; the second solve counts on.
  AnswerBox(box[1].words[0]);
  PressWindowButton("NoThanksBtn");
  EXPECT_EQ(IntPref("money"), start + 30);
  EXPECT_EQ(IntPref("adsWatched"), 2);
  EXPECT_TRUE(Cmd({{"cmd", "ads"}})["ads"]["shownInterstitials"].empty());

  // The third: an interstitial, and the count starts again.
  AnswerBox(box[2].words[0]);
  Advance(0.2);
  const Json ads = Cmd({{"cmd", "ads"}})["ads"];
  EXPECT_EQ(ads["shownInterstitials"].size(), 1u) << "the third solve shows an interstitial";
  EXPECT_EQ(IntPref("adsWatched"), 0);
}

}  // namespace
}  // namespace flows
