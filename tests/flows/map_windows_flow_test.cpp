/*
 * Plays the stage map and the windows that open over it: the lock window with its videos, and the
 * rate window at stage 10. The tests start from the main menu, set the scene through prefs or the
 * "ads" command, tap a stage box and wait for the window to become active. More simulated time
 * then passes before its buttons are pressed. The outcome is read from prefs, log lines, events
 * and the driver's record of videos and links.
 */
#include <cmath>

#include "tests/flows/flow_fixture.h"

namespace flows {
namespace {

class MapWindowsFlow : public FlowTest {
 protected:
  // The tap target is the child named with the bare number, so stage 3 gives the path of Stages_3
  // followed by "/3".
  std::string StageButton(int stage) {
    return PathOf("Stages_" + std::to_string(stage)) + "/" + std::to_string(stage);
  }
  double WorldY(const std::string& path) {
    const std::vector<double> p = Vector(path, "worldPosition");
    // NAN stands for a node without a position. Comparisons with it are false, so ScrollMapTo
    // stops dragging and its final ASSERT_LE fails.
    return p.size() == 3 ? p[1] : NAN;
  }
  // Drags the stage column as a player would until the stage's box is on screen.
  void ScrollMapTo(int stage) {
    // A box counts as on screen within 3 units of the middle. The limit of 20 drags keeps a column
    // that does not move from hanging the test.
    for (int attempt = 0; attempt < 20 && std::abs(WorldY(StageButton(stage))) > 3.0; ++attempt) {
      // Grab the box nearest the middle of the screen and pull the column towards the target.
      std::string grip;
      double best = 1e9;
      // Counts up until a number has no object, so the stages must be numbered without gaps.
      for (int s = 1; !FindAll("Stages_" + std::to_string(s)).empty(); ++s) {
        const double y = WorldY(StageButton(s));
        if (std::abs(y) < best) best = std::abs(y), grip = StageButton(s);
      }
      // A target below the middle pulls the column up, one above pulls it down. If the column
      // follows the drag, a box at y -7 comes to -3 and the loop ends.
      const double dy = WorldY(StageButton(stage)) < 0 ? 4.0 : -4.0;
      Cmd({{"cmd", "drag"}, {"path", grip}, {"dx", 0.0}, {"dy", dy}, {"seconds", 0.5}});
      Advance(1.0);
    }
    ASSERT_LE(std::abs(WorldY(StageButton(stage))), 3.0) << "stage " << stage << " never came on screen";
  }
  std::vector<bool> ProgressMarks() {
    std::vector<bool> marks;
    for (int i = 1; i <= 3; ++i)
      marks.push_back(ActiveAt(PathBelow("LockStWindow", "Check_" + std::to_string(i))));
    return marks;
  }
};

TEST_F(MapWindowsFlow, FourVideosInTheLockWindowOpenTheNextStage) {
  ReachMainMenu();
  EnterRegularMode();
  Click(StageButton(3));  // a locked box; the stage that opens is always the next in order
  const std::string window = PathOf("LockStWindow");
  ASSERT_TRUE(WaitUntil([&] { return ActiveAt(window); }, 1));
  Advance(0.4);
  EXPECT_EQ(Vector(window, "scale"), (std::vector<double>{1, 1, 1}));

  // No video yet: the no-video panel, and nothing counted.
  Click(PathBelow("LockStWindow", "WatchBtn"));
  Advance(0.6);
  EXPECT_TRUE(ActiveAt(PathBelow("LockStWindow", "NoADS")));
  Click(PathBelow("NoADS", "OkBtn"));
  Advance(0.5);
  EXPECT_FALSE(ActiveAt(PathBelow("LockStWindow", "NoADS")));

  Cmd({{"cmd", "ads"}, {"video", true}});
  for (int video = 1; video <= 4; ++video) {
    SCOPED_TRACE("video " + std::to_string(video));
    Click(PathBelow("LockStWindow", "WatchBtn"));
    // Asked before the clock is stepped, while the video is still showing; the test itself
    // completes it by command below.
    EXPECT_EQ(Cmd({{"cmd", "ads"}})["ads"]["showing"], "DoubleWin");
    Advance(0.2);
    Cmd({{"cmd", "ads"}, {"complete", true}});
    Advance(0.8);
    // The fourth video has no mark of its own, as it opens the stage. After the second video the
    // expected marks are true, true, false.
    if (video < 4) {
      EXPECT_EQ(IntPref("LastStage"), 1);
      EXPECT_EQ(ProgressMarks(), (std::vector<bool>{video >= 1, video >= 2, video >= 3}));
    }
  }
  EXPECT_EQ(IntPref("LastStage"), 2);
  Advance(2.0);
  EXPECT_FALSE(ActiveAt(window)) << "the fourth video closes the window";
  EXPECT_TRUE(Logged("Unlock stage Stages_2"));
  EXPECT_EQ(EventsNamed("User_unlocked_new_stage_Stages_2").size(), 1u);
  EXPECT_TRUE(ActiveAt(PathOf("Stages_2") + "/BOX/BOX OPEN"));
  EXPECT_FALSE(ActiveAt(PathOf("Stages_3") + "/BOX/BOX OPEN")) << "stage 3 stays locked";

  // The first unlock points at the fortune wheel; then the opened stage plays.
  DismissFortuneTutorialIfShown();
  EXPECT_EQ(IntPref("fortuneWheelTutorial"), 2);
  OpenStage(2);
  EXPECT_TRUE(Logged("user play stage 2"));
}

TEST_F(MapWindowsFlow, LockWindowBackButtonClosesItWithoutCounting) {
  ReachMainMenu();
  EnterRegularMode();
  // A video is on offer, so the empty shownVideos list below means that the back button started
  // none, not that none could be had.
  Cmd({{"cmd", "ads"}, {"video", true}});
  Click(StageButton(2));
  const std::string window = PathOf("LockStWindow");
  ASSERT_TRUE(WaitUntil([&] { return ActiveAt(window); }, 1));
  Advance(0.4);
  Click(PathBelow("LockStWindow", "BackBtn"));
  Advance(0.8);
  EXPECT_FALSE(ActiveAt(window));
  EXPECT_TRUE(Cmd({{"cmd", "ads"}})["ads"]["shownVideos"].empty());
  EXPECT_EQ(IntPref("LastStage"), 1);
  // The map takes taps again.
  OpenStage(1);
}

TEST_F(MapWindowsFlow, RateWindowAtStageTenUntilAnsweredLater) {
  ReachMainMenu();
  // Set before the map is entered, so that the map comes up with stage 10 already reached.
  SetIntPref("LastStage", 10);
  EnterRegularMode();
  ScrollMapTo(10);
  Click(StageButton(10));
  const std::string rate = PathOf("RateWindow");
  ASSERT_TRUE(WaitUntil([&] { return ActiveAt(rate); }, 1)) << "no rate window at stage 10";
  Advance(0.4);
  EXPECT_EQ(Vector(rate, "scale"), (std::vector<double>{1, 1, 1}));
  EXPECT_TRUE(FindAll("Rebus_Stage").empty()) << "the stage does not open behind the window";

  Click(PathBelow("RateWindow", "LaterBtn"));
  Advance(0.5);
  EXPECT_EQ(IntPref("Rated"), 1);
  // Either way of hiding is accepted: the window may be inactive, or still active but shrunk to
  // scale 0.
  EXPECT_FALSE(ActiveAt(rate) && Vector(rate, "scale")[0] > 0);
  EXPECT_TRUE(Cmd({{"cmd", "ads"}})["ads"]["openedLinks"].empty());

  // Asked once at stage 10: the next tap opens the stage.
  ScrollMapTo(10);
  OpenStage(10);
  EXPECT_TRUE(Logged("user play stage 10"));
  EXPECT_EQ(EventsNamed("user_started_stage_10").size(), 1u);
}

TEST_F(MapWindowsFlow, RateButtonOpensTheStorePage) {
  ReachMainMenu();
  SetIntPref("LastStage", 10);
  EnterRegularMode();
  ScrollMapTo(10);
  Click(StageButton(10));
  ASSERT_TRUE(WaitUntil([&] { return ActiveAt(PathOf("RateWindow")); }, 1));
  Advance(0.4);
  Click(PathBelow("RateWindow", "RateBtn"));
  Advance(0.5);
  // The two answers are stored apart: "later" leaves 1, the rate button leaves 2.
  EXPECT_EQ(IntPref("Rated"), 2);
  EXPECT_EQ(Cmd({{"cmd", "ads"}})["ads"]["openedLinks"].size(), 1u);
}

}  // namespace
}  // namespace flows
