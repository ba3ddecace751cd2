/*
 * Starts the game and checks what the start leaves behind: preferences, scene, log lines and the
 * objects that live on from scene to scene. Launch brings the game up without running a frame, so
 * checks placed right after it see the state before the start sequence. The first frame writes the
 * starting values, and ReachMainMenu then carries the game from scene 0 to the menu, scene 1.
 */
#include "tests/flows/flow_fixture.h"

namespace flows {
namespace {

using StartUpFlow = FlowTest;

TEST_F(StartUpFlow, FirstStartWritesStartingValuesAndOpensTheMenuThroughTheTransition) {
  Launch();
  EXPECT_EQ(SceneIndex(), 0);
  EXPECT_FALSE(IntPref("money").has_value()) << "nothing is written before the first frame";

  Cmd({{"cmd", "frames"}, {"count", 1}});
  EXPECT_EQ(IntPref("money"), 100) << "the start sequence runs in the first frame";
  EXPECT_EQ(SceneIndex(), 0) << "the menu waits for the transition";

  ReachMainMenu();
  // Read again because the way to the menu must not change what the first frame wrote.
  EXPECT_EQ(IntPref("money"), 100);
  EXPECT_EQ(IntPref("LastStage"), 1);
  EXPECT_EQ(IntPref("FortuneCount"), 1);
  EXPECT_EQ(IntPref("lastBoxToFocusOn"), 2);
  EXPECT_EQ(IntPref("adsWatched"), 0);
  EXPECT_EQ(IntPref("score"), 0);
  EXPECT_EQ(IntPref("levels"), 1);
  EXPECT_EQ(IntPref("Update2"), 1);
  EXPECT_EQ(FloatPref("Volume"), 1.0);
  EXPECT_TRUE(Logged("aspect 0.5625"));

  // The coin counter of the menu shows the starting coins.
  EXPECT_EQ(TextAt(PathBelow("CoinPanel", "CoinTxt")), "100");
}

TEST_F(StartUpFlow, AWiderScreenGetsItsOwnCameraZoom) {
  Launch();
  Cmd({{"cmd", "frames"}, {"count", 1}});
  const double narrow = FloatPref("CamZoom").value_or(0);
  // 1080 / 1920 is 0.5625, the aspect already logged for the 720-wide screen, so a different zoom
  // must come from the size and not from the shape.
  const Json wide = Cmd({{"cmd", "screen"}, {"width", 1080}, {"height", 1920}});
  EXPECT_EQ(wide["width"], 1080);
  // The start has to run again with the new size in place before the zoom is read.
  Cmd({{"cmd", "load_scene"}, {"index", 0}});
  const Json screen = Cmd({{"cmd", "screen"}});
  EXPECT_GT(screen["camZoom"].get<double>(), narrow) << "a 1080-wide screen zooms differently from 720";
  EXPECT_NEAR(screen["camZoom"].get<double>(), FloatPref("CamZoom").value_or(0), 1e-4);
  EXPECT_TRUE(Logged("aspect 0.5625")) << "the same shape";
}

TEST_F(StartUpFlow, TheNetworkSwitchStopsTheServerRequestsToo) {
  Launch();
  // Switched off before the menu is reached, so that the account request of the start already
  // meets it.
  const Json off = Cmd({{"cmd", "network"}, {"http", false}});
  EXPECT_EQ(off["http"], false);
  EXPECT_EQ(off["online"], true) << "the device still reports a network";
  ReachMainMenu();
  // The start's account request fails as a request without a connection does, and the game says so.
  EXPECT_TRUE(Logged("Can't parse as error request.error The network is switched off"));
  EXPECT_EQ(Cmd({{"cmd", "network"}, {"http", true}})["http"], true);
}

TEST_F(StartUpFlow, PersistentObjectsExistOnceAcrossSceneChanges) {
  ReachMainMenu();
  const char* persistent[] = {"AdForCoins", "AudioM", "BackAI", "PlayerInfo"};
  for (const char* name : persistent) {
    // Comparing with a list of one path catches a missing object as well as a duplicate.
    EXPECT_EQ(FindAll(name), std::vector<std::string>{name}) << name << " in the menu";
  }
  EXPECT_TRUE(FindAll("null").empty()) << "the start component does not outlive the loading scene";

  EnterRegularMode();
  Click(PathOf("BackToMainMenuBTN"));
  ASSERT_TRUE(WaitUntil([&] { return SceneIndex() == 1; }, 10, 0.25));
  for (const char* name : persistent) {
    EXPECT_EQ(FindAll(name), std::vector<std::string>{name}) << name << " after the regular mode";
  }
}

TEST_F(StartUpFlow, SecondStartKeepsTheStoredProgress) {
  ReachMainMenu();
  // Both values differ from the first start's 100 and 1, so a second start that wrote its defaults
  // again would show.
  SetIntPref("money", 420);
  SetIntPref("LastStage", 3);
  QuitGame();

  Launch();
  ReachMainMenu();
  EXPECT_EQ(IntPref("money"), 420) << "a second start is not a first start";
  EXPECT_EQ(IntPref("LastStage"), 3);
  EXPECT_EQ(TextAt(PathBelow("CoinPanel", "CoinTxt")), "420");
}

}  // namespace
}  // namespace flows
