/*
 * Checks where the back key leads from the views and windows of the regular mode. The tests bring
 * the game into a state, press back and let game time pass before looking, because views and
 * windows take time to move. The strip, the grid and the map share scene 2, so a step between them
 * shows in the objects present, while leaving the mode shows as scene 1.
 */
#include "tests/flows/flow_fixture.h"

namespace flows {
namespace {

class BackKeyFlow : public FlowTest {
 protected:
  // Only sends the key; the caller has to advance the clock before checking the effect.
  void Back() { Cmd({{"cmd", "key"}, {"key", "back"}}); }
};

TEST_F(BackKeyFlow, StepsBackFromStripToGridToMapToMainMenu) {
  ReachMainMenu();
  EnterRegularMode();
  OpenStage(1);
  OpenRebus(4);
  ASSERT_FALSE(FindAll("TextInput").empty());

  Back();
  Advance(0.5);
  EXPECT_TRUE(FindAll("TextInput").empty()) << "back from the strip destroys the answer field";
  ASSERT_FALSE(FindAll("Rebus_Stage").empty()) << "back from the strip stays in the stage";
  const std::vector<double> cell = Vector(PathOf("R_1"), "position");
  ASSERT_EQ(cell.size(), 3u);
  // Compared exactly, so the cells must have finished moving within the half second. The third
  // coordinate is left out.
  EXPECT_EQ((std::vector<double>{cell[0], cell[1]}), (std::vector<double>{-1.05, 1.05}))
      << "cells back on the grid";
  EXPECT_EQ(Vector(PathOf("R_1"), "scale"), (std::vector<double>{0.25, 0.25, 1}));
  EXPECT_TRUE(ClickableAt(PathOf("R_1") + "/1"));
  EXPECT_TRUE(Logged("we go to rebus choise"));
  EXPECT_EQ(SceneIndex(), 2);

  Back();
  Advance(0.5);
  EXPECT_TRUE(FindAll("Rebus_Stage").empty()) << "back from the grid closes the stage";
  EXPECT_TRUE(Logged("we go to box choise"));
  EXPECT_TRUE(ClickableAt(PathOf("Stages_1") + "/1")) << "the map takes taps again";
  EXPECT_EQ(SceneIndex(), 2);

  Back();
  EXPECT_TRUE(WaitUntil([&] { return SceneIndex() == 1; }, 5, 0.25)) << "back from the map leaves the mode";
  Back();
  // A full second passes so that a late scene change would still be caught.
  Advance(1.0);
  EXPECT_EQ(SceneIndex(), 1) << "back in the main menu does not leave it";
}

TEST_F(BackKeyFlow, IsIgnoredWhileTheLevelCompleteWindowRuns) {
  ReachMainMenu();
  SetIntPref("hintTutorialOpened", 2);
  EnterRegularMode();
  OpenStage(1);
  OpenRebus(0);
  Answer(StageAnswers(1)[0]);
  // Long enough for the solved sequence to be under way, but before its offer is awaited below.
  Advance(0.8);
  Back();
  Advance(0.3);
  EXPECT_FALSE(FindAll("TextInput").empty()) << "back during the solved sequence left the strip";
  // The ignored key must not disturb the sequence either: it still reaches the offer and moves on
  // to the next rebus.
  WaitForOffer();
  PressNext();
  WaitForStripAt(1);
}

TEST_F(BackKeyFlow, ClosesTheOpenWindowBeforeLeaving) {
  ReachMainMenu();
  SetIntPref("hintTutorialOpened", 2);
  EnterRegularMode();
  OpenStage(1);
  OpenRebus(0);
  Click(HintButtonPath());
  const std::string window = PathOf("HintWindow");
  // Back is pressed only once the window has grown to full size.
  ASSERT_TRUE(WaitUntil([&] { return Vector(window, "scale") == std::vector<double>{1, 1, 1}; }, 2));
  Back();
  Advance(0.5);
  // Either hidden or shrunk to zero counts as closed.
  EXPECT_FALSE(ActiveAt(window) && Vector(window, "scale")[0] > 0) << "back closes the hint window";
  EXPECT_FALSE(FindAll("TextInput").empty()) << "and does not leave the rebus";

  // The map's settings panel: back closes it, the next back leaves the stage view.
  Back();
  Advance(0.5);
  // The first back left the rebus for the grid; this one closes the stage and shows the map.
  Back();
  Advance(0.5);
  ASSERT_TRUE(FindAll("Rebus_Stage").empty());
  Click(PathBelow("Top", "SettingsBTN"));
  Advance(0.8);
  const std::string panel = PathOf("Setting");
  ASSERT_EQ(Vector(panel, "position")[1], 0.0);
  Back();
  Advance(0.8);
  EXPECT_EQ(Vector(panel, "position")[1], 6.5) << "back sends the settings panel away";
  EXPECT_EQ(SceneIndex(), 2) << "and stays on the map";
}

}  // namespace
}  // namespace flows
