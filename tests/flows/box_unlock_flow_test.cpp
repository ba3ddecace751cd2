// Unlocking a box by four rewarded videos in the unlock panel, and the panel's notice when no video is
// there.
#include "tests/flows/box_flow_fixture.h"

namespace flows {
namespace {

class BoxUnlockFlow : public BoxFlowTest {
 protected:
  int CheckedMarks() {
    int checked = 0;
    for (int i = 1; i <= 4; ++i) checked += ActiveAt(PathOf("Checked_" + std::to_string(i)));
    return checked;
  }
  void WatchOneVideo() {
    Click(PathOf("WatchBtn"));
    Advance(0.3);
    const Json ads = Cmd({{"cmd", "ads"}, {"complete", true}})["ads"];
    Advance(0.5);
  }
};

TEST_F(BoxUnlockFlow, FourVideosOpenTheFirstLockedBoxWhicheverWasTapped) {
  LaunchGame();
  SkipTutorials();
  EnterBoxMode();

  // No video yet: the notice instead, closed by its button.
  ClickBox(5);
  Advance(1.0);
  ASSERT_TRUE(Showing("OpenBoxPanel"));
  EXPECT_TRUE(Logged("trying to open box 5"));
  Click(PathOf("WatchBtn"));
  Advance(1.0);
  EXPECT_TRUE(Showing("NoADS"));
  Click(PathBelow("NoADS", "OkBtn"));
  Advance(1.0);
  EXPECT_FALSE(Showing("NoADS"));

  Cmd({{"cmd", "ads"}, {"video", true}});
  WatchOneVideo();
  WatchOneVideo();
  EXPECT_EQ(CheckedMarks(), 2);
  // Closed and opened again in the same visit, the panel keeps its marks.
  Click(PathOf("CloseBoxBtn"));
  Advance(1.0);
  EXPECT_FALSE(Showing("OpenBoxPanel"));
  ClickBox(5);
  Advance(1.0);
  EXPECT_EQ(CheckedMarks(), 2);
  WatchOneVideo();
  WatchOneVideo();
  EXPECT_EQ(CheckedMarks(), 4);
  EXPECT_TRUE(Logged("saved box 1 was unlocked")) << "the first locked box is box 2 (index 1)";
  ASSERT_TRUE(WaitUntil([&] { return Showing("NewBoxPopUp") && Logged("user unlocked box 4"); }, 4));

  Click(PathOf("ShowBtn"));
  ASSERT_TRUE(WaitUntil([&] { return Logged("displaying box 1 animation"); }, 3));
  Advance(2.0);
  EXPECT_FALSE(Showing("OpenBoxPanel")) << "the panel closed with the pop-up";
  EXPECT_EQ(CheckedMarks(), 0);
  EXPECT_TRUE(ActiveAt(PathBelow("Box_2", "Opened")));
  EXPECT_TRUE(ActiveAt(PathBelow("Box_5", "Closed"))) << "the tapped box stays locked";
  EXPECT_TRUE(StringPref("NMOpenedBox2").has_value());
  EXPECT_FALSE(StringPref("NMOpenedBox5").has_value());
  EXPECT_EQ(IntPref("AnimationShownBox1"), 1);
  const Json shown = Cmd({{"cmd", "ads"}})["ads"]["shownVideos"];
  EXPECT_EQ(shown, Json::parse(R"(["DoubleWin","DoubleWin","DoubleWin","DoubleWin"])"));

  OpenBox(2);
  EXPECT_TRUE(ClickableAt(PathOf("Level_9"))) << "the unlocked box opens";
}

}  // namespace
}  // namespace flows
