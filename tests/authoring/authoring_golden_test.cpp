// Golden dumps of the authoring tool's main states (tests/apps/golden_scenes/authoring_*.txt): what the
// content editor sees must not change unless a change means it. Regenerate with scripts/update-golden.
#include <gtest/gtest.h>

#include "tests/apps/scene_snapshot.h"
#include "tests/authoring/authoring_tool_fixture.h"

namespace {

class AuthoringGolden : public testing_authoring::AuthoringToolTest {
 protected:
  // Steps a frame before the snapshot so that changes the last taps left for the frame update are
  // in the dump. CompareWithGolden returns the difference as text, so an empty result is a match.
  void ExpectGolden(const std::string& name) {
    Frame();
    const std::string diff = golden::CompareWithGolden(name, golden::SnapshotScene());
    EXPECT_TRUE(diff.empty()) << diff;
  }
};

TEST_F(AuthoringGolden, BoxListBoxRebusAndLoginWindow) {
  Open();
  ExpectGolden("authoring_box_list");
  Tap("BoxesPage/BoxArea/Boxes/Box_1");
  ExpectGolden("authoring_box_open");
  Tap("BoxesPage/LevelsArea/Rebuses/Level_1");
  ExpectGolden("authoring_rebus_open");
  // One step back leaves the rebus and the second leaves the box, so the login window is dumped
  // over the box list.
  Back();
  Back();
  Tap("Header/LoginBtn");
  ExpectGolden("authoring_login");
}

TEST_F(AuthoringGolden, NewRebusAndDailyForm) {
  Open();
  Tap("BoxesPage/BoxFooter/ListButtons/AddBoxBtn");
  Tap("BoxesPage/BoxArea/Boxes/New_Box_3");
  Tap("BoxesPage/BoxFooter/AuthoringButtons/BoxButtons/AddRebusBtn");
  Frame();
  Tap("BoxesPage/LevelsArea/Rebuses/New_Rebus_1");
  Tap("BoxesPage/BoxFooter/AuthoringButtons/RebusButtons/AddCardBtn");
  ExpectGolden("authoring_new_rebus");
  Tap("Header/DailyTab");
  ExpectGolden("authoring_daily");
}

TEST_F(AuthoringGolden, ReadOnly) {
  Open(false);
  // Open(false) returns after a single frame, so the test waits for the first status text before
  // it takes the dump.
  ASSERT_TRUE(StepUntil([&] { return !StatusText().empty(); }));
  ExpectGolden("authoring_read_only");
}

}  // namespace
