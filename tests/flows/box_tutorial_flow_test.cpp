// The box mode's first-run overlays on a new player: the first-start band, the hint explanation after three
// wrong answers, the hand after the first solve, the card-buying band in box 2; each once.
#include "tests/flows/box_flow_fixture.h"

namespace flows {
namespace {

TEST_F(BoxFlowTest, FirstRunOverlaysShowOnceAndCloseTheWayThePlayerExpects) {
  const std::vector<BoxRebus>& box = ContentBoxes().at(0);
  LaunchGame();
  EnterBoxMode();
  OpenBox(1);
  Click(PathOf("Level_1"));
  ASSERT_TRUE(WaitUntil([&] { return Showing("LowBand"); }, 3)) << "no first-start band";
  EXPECT_EQ(IntPref("firstTutorialStart"), 1);
  Advance(1.0);
  Back();  // closes the band, and only the band
  EXPECT_FALSE(Showing("LowBand"));
  EXPECT_TRUE(Showing("OpenedLevel"));
  EXPECT_EQ(SceneIndex(), 3);

  // The third wrong answer: the hint explanation, over everything but the hint button.
  for (int i = 0; i < 3; ++i) {
    AnswerBox("кот");
    Advance(1.2);
  }
  ASSERT_TRUE(Showing("HintTutorialText")) << "no hint explanation after three wrong answers";
  EXPECT_TRUE(Showing("DarkFull"));
  EXPECT_FALSE(ClickableAt(CheckButtonPath()));
  EXPECT_TRUE(ClickableAt(HintButtonPath()));
  Click(HintButtonPath());
  Advance(1.0);
  EXPECT_FALSE(Showing("HintTutorialText"));
  EXPECT_TRUE(Showing("HintWindow")) << "the hint button opens the hints and ends the explanation";
  EXPECT_EQ(IntPref("hintTutorialOpened"), 2);
  Back();
  EXPECT_FALSE(Showing("HintWindow"));

  // The first solve: the hand points on, once.
  AnswerBox(box[0].words[0]);
  PressWindowButton("NextBtn");
  EXPECT_EQ(IntPref("firstTutorialStart"), 2);
  EXPECT_TRUE(Logged("hand tutorial"));
  Advance(1.5);
  EXPECT_FALSE(Showing("HandOnLevelComplete"));
  AnswerBox(box[1].words[0]);
  PressWindowButton("NextBtn");
  Advance(0.5);
  EXPECT_FALSE(Showing("HandOnLevelComplete"));
  EXPECT_FALSE(Showing("HintTutorialText"));
}

TEST_F(BoxFlowTest, CardBuyingBandShowsInBoxTwoFromItsSeventhRebus) {
  LaunchGame();
  SetIntPref("firstTutorialStart", 2);
  SetIntPref("hintTutorialOpened", 2);
  Cmd({{"cmd", "set_pref"},
       {"key", "NMOpenedBox2"},
       {"string", R"({"orderNumber":2,"rebuses":[],"opened":false})"}});
  EnterBoxMode();
  OpenBox(2);
  OpenBoxRebus(5);
  EXPECT_FALSE(Showing("BuyCardBand")) << "not before the seventh rebus";
  Click(PathOf("Mark_7"));
  ASSERT_TRUE(WaitUntil([&] { return Showing("BuyCardBand"); }, 2));
  EXPECT_EQ(IntPref("buyCardTutorial"), 1);
  EXPECT_FALSE(ClickableAt(CheckButtonPath())) << "only the locks take taps";
  const std::string lock = PathBelow("Full_Level_7", "Card_2") + "/Lock";
  Click(lock);
  Advance(1.0);
  EXPECT_FALSE(Showing("BuyCardBand"));
  EXPECT_EQ(IntPref("buyCardTutorial"), 2);
  EXPECT_FALSE(ActiveAt(PathBelow("Full_Level_7", "Card_2") + "/LockIcon")) << "and the card opens";
  Click(PathOf("Mark_8"));
  Advance(1.0);
  EXPECT_FALSE(Showing("BuyCardBand")) << "once";
}

}  // namespace
}  // namespace flows
