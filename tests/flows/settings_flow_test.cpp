/*
 * Plays the settings panel's sound switch and reset, once from the main menu and once from the
 * stage map. The fixture reaches the scene its parameter asks for, opens the panel and reads the
 * sound icon. The tests compare the stored prefs with what the nodes show, then go through a
 * restart or a reset to see what is kept.
 */
#include "tests/flows/flow_fixture.h"

namespace flows {
namespace {

// The two scenes with the settings panel: the main menu and the stage map.
struct Panel {
  const char* where;
  bool inRegularMode;
};
const Panel kPanels[] = {{"main menu", false}, {"stage map", true}};

class SettingsFlow : public FlowTest, public ::testing::WithParamInterface<Panel> {
 protected:
  void ReachPanelScene() {
    ReachMainMenu();
    if (GetParam().inRegularMode) EnterRegularMode();
  }
  void OpenSettings() {
    Click(PathBelow("Top", "SettingsBTN"));
    const std::string panel = PathOf("Setting");
    // The panel is active while it still slides, so its height must also have reached 0 before a
    // button is clicked.
    ASSERT_TRUE(WaitUntil([&] { return ActiveAt(panel) && Vector(panel, "position")[1] == 0.0; }, 2))
        << "the settings panel did not come down";
    Advance(0.2);
  }
  std::string SoundSprite() { return Node(PathBelow("SoundBtn", "SoundIcon")).value("sprite", ""); }
};

TEST_P(SettingsFlow, SoundSwitchesOffAndOnAndStaysOffAfterARestart) {
  ReachPanelScene();
  OpenSettings();
  EXPECT_EQ(SoundSprite(), "_0006_S_on");
  Click(PathBelow("Setting", "SoundBtn"));
  Advance(0.1);
  EXPECT_EQ(FloatPref("Volume"), 0.0);
  EXPECT_EQ(SoundSprite(), "_0005_S_off");
  Click(PathBelow("Setting", "SoundBtn"));
  Advance(0.1);
  EXPECT_EQ(FloatPref("Volume"), 1.0);
  EXPECT_EQ(SoundSprite(), "_0006_S_on");
  // A third click leaves the sound off for the restart, and the check after it is fatal because
  // the rest of the test depends on that state.
  Click(PathBelow("Setting", "SoundBtn"));
  Advance(0.1);
  ASSERT_EQ(FloatPref("Volume"), 0.0);

  QuitGame();
  Launch();
  ReachMainMenu();
  EXPECT_EQ(FloatPref("Volume"), 0.0) << "a restart keeps the sound off";
  // Both parameters end on the map, so a sound switched off in the main menu is also seen there.
  EnterRegularMode();
  EXPECT_EQ(Node(PathBelow("SoundBtn", "SoundIcon")).value("sprite", ""), "_0005_S_off")
      << "the map shows the sound as off";
}

TEST_P(SettingsFlow, ResetKeepsTheCoinsAndStartsOver) {
  // ReachPanelScene is not used, because the prefs must be written after the menu is reached but
  // before the map is entered.
  ReachMainMenu();
  // Progress to lose: a solved rebus, a score, tutorials seen, bought hints.
  SetIntPref("money", 750);
  SetIntPref("allLevel_1", 1);
  SetIntPref("doneLevel_1", 1);
  SetIntPref("CompletedInStage_1", 1);
  SetIntPref("score", 1000);
  SetIntPref("LastStage", 4);
  SetIntPref("Tut", 1);
  Cmd({{"cmd", "set_pref"}, {"key", "freeHints"}, {"string", R"({"hint1":0,"hint2":1,"hint3":2})"}});
  if (GetParam().inRegularMode) EnterRegularMode();
  OpenSettings();
  Click(PathBelow("Setting", "ResetBtn"));
  const std::string confirm = PathBelow("ResetWin", "YesBtn");
  ASSERT_TRUE(WaitUntil([&] { return ClickableAt(confirm); }, 1)) << "no reset confirmation";
  Click(confirm);
  ASSERT_TRUE(WaitUntil([&] { return SceneIndex() == 0; }, 1)) << "the reset does not reload the start scene";
  ReachMainMenu();

  EXPECT_EQ(IntPref("money"), 750) << "the coins survive a reset";
  // The reset leaves two kinds of prefs: these are back at their starting values, while those in
  // the loop below must be absent altogether.
  EXPECT_EQ(IntPref("LastStage"), 1);
  EXPECT_EQ(IntPref("score"), 0);
  EXPECT_EQ(IntPref("levels"), 1);
  EXPECT_EQ(FloatPref("Volume"), 1.0);
  EXPECT_FALSE(IntPref("reset").has_value()) << "the start sequence consumes the reset mark";
  EXPECT_FALSE(IntPref("FortuneCount").has_value()) << "a reset is not a first start";
  for (const char* gone : {"allLevel_1", "doneLevel_1", "CompletedInStage_1", "Tut"}) {
    EXPECT_FALSE(IntPref(gone).has_value()) << gone;
  }
  EXPECT_FALSE(StringPref("freeHints").has_value());
  // The start scene has now run twice in one process, and a second run must not leave a second
  // copy of these objects.
  for (const char* name : {"AdForCoins", "AudioM", "BackAI", "PlayerInfo"}) {
    EXPECT_EQ(FindAll(name).size(), 1u) << name << " after the start scene ran again";
  }
  EXPECT_EQ(TextAt(PathBelow("CoinPanel", "CoinTxt")), "750");

  // The map starts over: only stage 1 open, nothing solved.
  EnterRegularMode();
  EXPECT_TRUE(ActiveAt(PathOf("Stages_2") + "/BOX/BOX_lock"));
  // One rebus was stored as completed before the reset, so 0 here shows that the map no longer
  // counts it.
  EXPECT_EQ(TextAt(PathOf("Stages_1") + "/PassLev/ForPass"), "0/9");
}

INSTANTIATE_TEST_SUITE_P(Panels, SettingsFlow, ::testing::ValuesIn(kPanels),
                         [](const ::testing::TestParamInfo<Panel>& info) {
                           // Test names allow no spaces, so the panel's own text, such as "main
                           // menu", cannot serve as the suffix.
                           return std::string(info.param.inRegularMode ? "StageMap" : "MainMenu");
                         });

}  // namespace
}  // namespace flows
