// The back key in each state of the box mode: it closes what is open first, then steps back one view at a
// time, and leaves for the main menu from the list.
#include "tests/flows/box_flow_fixture.h"

namespace flows {
namespace {

TEST_F(BoxFlowTest, BackKeyClosesWhatIsOpenThenStepsBackAView) {
  LaunchGame();
  SkipTutorials();
  EnterBoxMode();

  Click(PathOf("SettingsBTN"));
  Advance(1.0);
  ASSERT_TRUE(ActiveAt(PathOf("Setting")));
  Back();
  EXPECT_FALSE(ActiveAt(PathOf("Setting"))) << "the settings panel closes";
  EXPECT_EQ(SceneIndex(), 3);

  ClickBox(3);
  Advance(1.0);
  ASSERT_TRUE(Showing("OpenBoxPanel"));
  Back();
  EXPECT_FALSE(Showing("OpenBoxPanel")) << "the unlock panel closes";

  OpenBox(1);
  OpenBoxRebus(0);
  Click(HintButtonPath());
  Advance(0.5);
  ASSERT_TRUE(Showing("HintWindow"));
  Back();
  EXPECT_FALSE(Showing("HintWindow")) << "the hint window closes";
  EXPECT_TRUE(Showing("OpenedLevel")) << "and only the hint window";

  AnswerBox(ContentBoxes()[0][0].words[0]);
  ASSERT_TRUE(WaitUntil([&] { return ActiveAt(PathOf("LevelCompleteWin")); }, 3));
  Back(0.1);
  EXPECT_TRUE(ActiveAt(PathOf("LevelCompleteWin"))) << "ignored while the window drops";
  ASSERT_TRUE(WaitUntil([&] { return ClickableAt(PathOf("NextBtn")); }, 3));
  Back(1.5);
  EXPECT_FALSE(ActiveAt(PathOf("LevelCompleteWin"))) << "with its button up the key ends it";
  EXPECT_EQ(RebusTitle(), "Ребус 2 из 9");

  Back();
  EXPECT_FALSE(Showing("OpenedLevel"));
  EXPECT_TRUE(ActiveAt(PathOf("BoxBG"))) << "a rebus goes back to its box";
  EXPECT_TRUE(ActiveAt(PathBelow("Level_1", "Paper"))) << "with the solved rebus marked";
  Back();
  EXPECT_FALSE(ActiveAt(PathOf("BoxBG")));
  EXPECT_TRUE(ActiveAt(PathOf("AllBoxes"))) << "the box goes back to the list";
  EXPECT_EQ(TextAt(PathBelow("Box_1", "Count")), "8");
  Back(2.0);
  EXPECT_TRUE(WaitUntil([&] { return SceneIndex() == 1; }, 3)) << "the list goes back to the main menu";
}

}  // namespace
}  // namespace flows
