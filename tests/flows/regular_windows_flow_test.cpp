/*
 * Opens the windows of the regular mode one after another and closes them by button or back key,
 * then checks that the screen beneath is as it was. The tests begin in the main menu and go on to
 * the map, some of them to a rebus of stage 1. Shown and SettingsOnScreen tell a window in view
 * from one that is merely active, and PressableTopButtons lists what the top bar offers. Back
 * steps the clock after the key, so checks can follow it directly.
 */
#include <functional>
#include <set>

#include "tests/flows/flow_fixture.h"

namespace flows {
namespace {

// The windows of the regular mode as a player meets them: each closes by its own button and by the back
// key, and leaves nothing behind on the map.
class RegularWindowsFlow : public FlowTest {
 protected:
  void Back() {
    Cmd({{"cmd", "key"}, {"key", "back"}});
    Advance(0.8);
  }
  // The names of the buttons a player can press in the top bar.
  std::set<std::string> PressableTopButtons() {
    std::set<std::string> names;
    // A std::function held by reference, because the lambda calls itself for the children.
    // Indexing a const Json needs the key to exist, so nodes must carry "children".
    std::function<void(const Json&)> walk = [&](const Json& node) {
      if (node.value("clickable", false)) names.insert(node.value("name", ""));
      for (const Json& child : node["children"]) walk(child);
    };
    const Json top = Node("RegularMode/Top");
    // A missing bar leaves the set empty, and the comparison with the expected names then fails.
    if (top.is_object()) walk(top);
    return names;
  }
  // Solves the shown place through the window's next button, as a player would.
  void SolveAndPressNext(const std::string& answer) {
    TypeAnswer(answer);
    SubmitWithCheckButton();
    WaitForOffer();
    // Unlike PressNext this does not wait for what follows. After place 7 the strip moves on,
    // after place 8 the stage-unlock message comes, so the caller waits for the right one.
    Click(PathOf("NextBtn"));
  }
  void MarkSolved(int stage, int place) {
    // Levels run through the stages, nine in each, counted from 1: stage 1, place 6 is level 7,
    // and stage 2, place 0 would be level 10.
    const int level = (stage - 1) * 9 + place + 1;
    SetIntPref("allLevel_" + std::to_string(level), 1);
    SetIntPref("doneLevel_" + std::to_string(level), 1);
  }
  bool Shown(const std::string& path) {
    if (!ActiveAt(path)) return false;
    const std::vector<double> scale = Vector(path, "scale");
    // An active object can be scaled to nothing, so it counts as shown only above 0. A window that
    // is still growing passes too.
    return scale.size() == 3 && scale[0] > 0;
  }
  std::string SettingsPanel() { return "RegularMode/Center_1/Setting"; }
  // The panel rests at y 0; while it is away from there it is not counted as on screen, even when
  // active.
  bool SettingsOnScreen() { return ActiveAt(SettingsPanel()) && Vector(SettingsPanel(), "position")[1] == 0; }
  void OpenSettings() {
    Click("RegularMode/Top/SettingsBTN");
    Advance(0.8);
    ASSERT_TRUE(SettingsOnScreen());
  }
};

TEST_F(RegularWindowsFlow, AfterTheStageIsCompletedTheMapShowsOnlyItsOwnTopButtonsOnACreamBar) {
  ReachMainMenu();
  SetIntPref("Tut", 1);
  SetIntPref("hintTutorialOpened", 2);
  for (int place = 0; place < 7; ++place) MarkSolved(1, place);
  // Matches the seven places marked above, 0 to 6, so that solving places 7 and 8 completes the
  // stage.
  SetIntPref("CompletedInStage_1", 7);
  EnterRegularMode();
  // Taken on the map before a rebus is opened, as the colour the bar must have again at the end.
  const std::vector<double> cream = Vector("RegularMode/Top/TopBG", "color");
  OpenStage(1);
  OpenRebus(7);
  const std::vector<std::string> answers = StageAnswers(1);
  SolveAndPressNext(answers[7]);
  WaitForStripAt(8);
  Advance(2.5);  // the window's buttons come back inside the stage
  SolveAndPressNext(answers[8]);
  const std::string hurray = PathBelow("UnlockStWin", "UnlockStBtn");
  ASSERT_TRUE(WaitUntil([&] { return ClickableAt(hurray); }, 4));
  Advance(0.6);
  Back();  // the key closes the message as «Ура!» does
  ASSERT_TRUE(WaitUntil([&] { return FindAll("Rebus_Stage").empty(); }, 3));
  Advance(3);
  DismissFortuneTutorialIfShown();  // the first unlock points at the fortune wheel

  // The whole set is compared, so a button left over from the rebus screen fails the test just as
  // a missing one does.
  EXPECT_EQ(PressableTopButtons(), (std::set<std::string>{"BackToMainMenuBTN", "FortuneBTN", "SettingsBTN"}));
  EXPECT_EQ(Vector("RegularMode/Top/TopBG", "color"), cream) << "the bar keeps the rebus screen's tint";
  // Nothing left over opens the settings panel half-way.
  EXPECT_FALSE(ActiveAt(SettingsPanel()));
}

TEST_F(RegularWindowsFlow, TheInformationWindowClosesByItsButtonAndByTheBackKey) {
  ReachMainMenu();
  EnterRegularMode();
  // Both ways of closing run in the same session; the second round also shows that the first left
  // the settings usable.
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "button");
    OpenSettings();
    Click(PathBelow("Setting", "InfoBtn"));
    Advance(0.2);
    const std::string close = PathBelow("InfoWin", "BackInfoBTN");
    ASSERT_TRUE(ClickableAt(close)) << "the window has a close button of its own";
    if (byKey) {
      Back();
    } else {
      Click(close);
      Advance(0.2);
    }
    // The information window must be gone from the scene tree, not just hidden, whereas the
    // settings panel below is only checked for being inactive.
    EXPECT_TRUE(FindAll("InfoWin").empty());
    EXPECT_TRUE(SettingsOnScreen()) << "back on the settings panel it was opened from";
    Back();
    EXPECT_FALSE(ActiveAt(SettingsPanel()));
    EXPECT_FALSE(ActiveAt("RegularMode/Center_1/SettingsBackground")) << "no dimming left on the map";
    EXPECT_EQ(PressableTopButtons(),
              (std::set<std::string>{"BackToMainMenuBTN", "FortuneBTN", "SettingsBTN"}));
  }
}

TEST_F(RegularWindowsFlow, TheResetDialogClosesByTheBackKeyBackToTheSettingsPanel) {
  ReachMainMenu();
  EnterRegularMode();
  OpenSettings();
  Click(PathBelow("Setting", "ResetBtn"));
  Advance(0.2);
  ASSERT_TRUE(ActiveAt("RegularMode/Center_1/ResetWin"));
  Back();
  EXPECT_FALSE(ActiveAt("RegularMode/Center_1/ResetWin"));
  EXPECT_TRUE(SettingsOnScreen());
  // One press closes one window: the first took the dialog, this one takes the panel.
  Back();
  EXPECT_FALSE(ActiveAt(SettingsPanel()));
  EXPECT_FALSE(ActiveAt("RegularMode/Center_1/ResetWin"));
  EXPECT_EQ(SceneIndex(), 2) << "the key closed the windows, it did not leave the map";
}

TEST_F(RegularWindowsFlow, TheLockWindowSpeaksOfItsStageAndShowsASlotPerVideo) {
  ReachMainMenu();
  EnterRegularMode();
  const std::string window = PathOf("LockStWindow");
  // The slots are looked up before a box is tapped, as the window is in the tree while closed.
  // Four slots match the four videos that open a stage.
  for (int slot = 1; slot <= 4; ++slot)
    EXPECT_FALSE(PathBelow("LockStWindow", "Slot_" + std::to_string(slot)).empty());
  EXPECT_TRUE(FindAll("Slot_5").empty());

  Click(PathOf("Stages_2") + "/2");
  ASSERT_TRUE(WaitUntil([&] { return Shown(window); }, 1));
  EXPECT_EQ(TextAt(PathBelow("LockStWindow", "Title")), "Коробка 2 закрыта");
  EXPECT_EQ(TextAt(PathBelow("LockStWindow", "Text")),
            "Разгадайте все ребусы коробки 1 или посмотрите 4 видео — и коробка 2 откроется сразу.");
  // The same window serves both boxes, so it is closed and opened again to see its words change.
  Back();
  Click(PathOf("Stages_3") + "/3");
  ASSERT_TRUE(WaitUntil([&] { return Shown(window); }, 1));
  EXPECT_EQ(TextAt(PathBelow("LockStWindow", "Title")), "Коробка 3 закрыта");
  // The title names the tapped box 3, but the offer names box 2, because the videos open the next
  // box in order.
  EXPECT_EQ(TextAt(PathBelow("LockStWindow", "Text")),
            "Коробки открываются по порядку. Посмотрите 4 видео, чтобы открыть коробку 2.");
}

TEST_F(RegularWindowsFlow, TheVideoButtonOfTheHintWindowSaysWhenThereIsNoVideo) {
  ReachMainMenu();
  SetIntPref("Tut", 1);
  SetIntPref("hintTutorialOpened", 2);
  EnterRegularMode();
  OpenStage(1);
  OpenRebus(0);
  Click(HintButtonPath());
  Advance(0.4);
  const std::string panel = PathOf("NoVideoWin");
  // The hint window is opened once, before the loop; the second round works only if closing the
  // panel left it open.
  for (bool byKey : {false, true}) {
    Click(PathBelow("HintWindow", "VideoBtn"));
    Advance(0.1);
    ASSERT_TRUE(Shown(panel)) << "the button said nothing";
    EXPECT_EQ(TextAt(PathBelow("NoVideoWin", "Text")), "Видео пока нет.\nПопробуйте позже.");
    if (byKey) {
      Back();
    } else {
      Click(PathBelow("NoVideoWin", "OkBtn"));
      Advance(0.1);
    }
    EXPECT_FALSE(ActiveAt(panel));
    EXPECT_EQ(Vector(PathOf("HintWindow"), "scale"), (std::vector<double>{1, 1, 1})) << "the hints stay open";
  }
  EXPECT_TRUE(Cmd({{"cmd", "ads"}})["ads"]["shownVideos"].empty());
  // With a video the button shows it.
  Cmd({{"cmd", "ads"}, {"video", true}});
  Click(PathBelow("HintWindow", "VideoBtn"));
  // The exact array shows that the two taps without a video added nothing and this one added a
  // single entry.
  EXPECT_EQ(Cmd({{"cmd", "ads"}})["ads"]["shownVideos"], Json::array({"MonetReward"}));
  EXPECT_FALSE(ActiveAt(panel));
}

TEST_F(RegularWindowsFlow, TheLockWindowAndItsNoVideoPanelCloseByTheBackKey) {
  ReachMainMenu();
  EnterRegularMode();
  Click(PathOf("Stages_2") + "/2");
  const std::string window = PathOf("LockStWindow");
  ASSERT_TRUE(WaitUntil([&] { return Shown(window); }, 1));
  Advance(0.4);
  Click(PathBelow("LockStWindow", "WatchBtn"));
  Advance(0.6);
  ASSERT_TRUE(Shown(PathBelow("LockStWindow", "NoADS")));
  Back();
  // The first press may take only the panel on top; the lock window has to stay until the second.
  EXPECT_FALSE(Shown(PathBelow("LockStWindow", "NoADS")));
  EXPECT_TRUE(Shown(window));
  Back();
  EXPECT_FALSE(Shown(window));
  EXPECT_FALSE(ActiveAt(PathOf("BackForDailyChoise")));
  // The map takes taps again: the first stage opens.
  OpenStage(1);
}

TEST_F(RegularWindowsFlow, TheBackKeyClosesTheLevelCompleteWindowOnceItsOfferShows) {
  ReachMainMenu();
  SetIntPref("Tut", 1);
  SetIntPref("hintTutorialOpened", 2);
  EnterRegularMode();
  OpenStage(1);
  OpenRebus(0);
  const int coins = IntPref("money").value_or(0);
  TypeAnswer(StageAnswers(1)[0]);
  SubmitWithCheckButton();
  Advance(1.0);
  // One second after the check the window is up but its offer is not ready, so the key must do
  // nothing yet.
  Back();  // before the offer: the window stays
  EXPECT_TRUE(Shown(PathOf("LevelComplete")));
  WaitForOffer();
  Back();
  // The strip resting at place 1 shows that the key moved the player on to the next rebus.
  WaitForStripAt(1);
  EXPECT_EQ(IntPref("money"), coins + 10) << "closing by the key pays as the next button does";
}

}  // namespace
}  // namespace flows
