/*
 * Plays out what the back key and the settings panel do in the main menu, on the stage map and
 * inside a stage. The tests start the game through the shell fixture, tap objects by path, and
 * advance the headless clock past the animations before they check the state. Each press of the
 * back key takes away one layer: a dialog before the panel beneath it, a stage before the map. In
 * the bare main menu a press changes nothing. A slide or scene change takes time to finish, so the
 * waits between steps matter.
 */
#include <gtest/gtest.h>

#include "engine/audio_source.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "regular_mode/map_controller.h"
#include "shell/audio_m.h"
#include "shell/buttons.h"
#include "shell/mode_selector.h"
#include "tests/shell/shell_fixture.h"

namespace rebus {
namespace {

class SettingsPanelTest : public ShellTest {
 protected:
  void SetUp() override {
    // The flag the menu sets once its daily pop-up has been shown.
    prefs().SetInt("menuBrainWasShown", 1);
    OpenMainMenu();
    // Both pointers belong to the main menu scene and hold only while that scene stays loaded.
    buttons = Obj("MainMenu")->GetComponent<Buttons>();
    panel = Obj("Center_1/Setting");
  }
  // 0.65 seconds covers the slide: 0.1 seconds after the tap the panel is still above its place,
  // and after 0.1 + 0.55 it rests at y = 0.
  void OpenPanel() {
    Tap("SettingsBTN");
    headless.Advance(0.65);
  }
  // The collider of one mode button stands for the input behind the panel: off while the panel is
  // open, on again once it has closed.
  bool ModeButtonTouchable() {
    return Obj("Modes/BTNOriginal")->GetComponent<engine::BoxCollider>()->enabled();
  }

  Buttons* buttons = nullptr;
  engine::GameObject* panel = nullptr;
};

TEST_F(SettingsPanelTest, OpensOverBlockedInputAndBackKeyClosesItThenDoesNothing) {
  Tap("SettingsBTN");
  EXPECT_TRUE(buttons->opened);
  EXPECT_FALSE(ModeButtonTouchable());
  headless.Advance(0.1);
  EXPECT_GT(panel->transform().localPosition().y, 1.f) << "still sliding in";
  headless.Advance(0.55);
  EXPECT_NEAR(panel->transform().localPosition().y, 0.f, 1e-4);
  EXPECT_TRUE(Obj("Setting/CloseBtn")->GetComponent<engine::BoxCollider>()->enabled());
  // A tap where a mode button lies behind the panel's backdrop enters no mode.
  Tap("Modes/BTNOriginal");
  // A mode is entered through a transition, not at once, so the scene number means something only
  // after a wait.
  headless.Advance(0.6);
  EXPECT_EQ(Scene(), 1);

  headless.Key("back");
  EXPECT_TRUE(buttons->opened) << "open until the panel is away";
  headless.Advance(0.65);
  EXPECT_FALSE(buttons->opened);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(Obj("Center_1/SettingsBackground")->activeSelf());
  EXPECT_TRUE(ModeButtonTouchable());

  // With the panel already away, another press must neither reopen it nor leave the scene.
  headless.Key("back");
  headless.Advance(1.0);
  EXPECT_EQ(Scene(), 1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(ModeButtonTouchable());
}

TEST_F(SettingsPanelTest, BackKeyClosesTheResetDialogBeforeThePanel) {
  OpenPanel();
  Tap("Setting/ResetBtn");
  EXPECT_TRUE(Obj("Center_1/ResetWin")->activeSelf());
  // This press takes only the dialog, and does so at once, without a slide to wait for. The panel
  // needs the next press.
  headless.Key("back");
  EXPECT_FALSE(Obj("Center_1/ResetWin")->activeSelf());
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(buttons->opened);
  headless.Key("back");
  headless.Advance(0.65);
  EXPECT_FALSE(buttons->opened);
  EXPECT_EQ(Scene(), 1);
}

TEST_F(SettingsPanelTest, TutorialReplayOpensAfterTheFirstTutorialAndTheBackKeyClosesIt) {
  OpenPanel();
  EXPECT_FALSE(Obj("Setting/TutorBtn")->activeSelf()) << "no replay before the first tutorial was closed";
  Tap("Setting/CloseBtn");
  headless.Advance(0.65);

  // Set between two openings of the panel, so the next opening shows the replay button.
  prefs().SetInt("Tut", 1);
  OpenPanel();
  ASSERT_TRUE(Obj("Setting/TutorBtn")->activeSelf());
  Tap("Setting/TutorBtn");
  EXPECT_FALSE(panel->activeSelf());
  ASSERT_NE(Obj("TutorialHolder/SettingsTutorial"), nullptr);
  EXPECT_TRUE(Obj("SettingsTutorial/BackTutBtn")->activeInHierarchy());
  EXPECT_TRUE(buttons->TutorialShowing());

  headless.Key("back");
  // The replay object is gone from the tree once this frame has run.
  headless.Frames(1);
  EXPECT_EQ(Obj("TutorialHolder/SettingsTutorial"), nullptr);
  EXPECT_FALSE(Obj("Center_1/TutorialBackground")->activeSelf());
  // The panel was hidden during the replay and comes back with its end, so it takes a second press
  // to close it.
  EXPECT_TRUE(panel->activeSelf());
  headless.Key("back");
  headless.Advance(0.65);
  EXPECT_FALSE(buttons->opened);
}

TEST_F(SettingsPanelTest, SoundSwitchTogglesVolumeAndItsPicture) {
  OpenPanel();
  auto* sprite = Obj("SoundBtn/SoundIcon")->GetComponent<engine::SpriteRenderer>();
  auto* audio = Obj("AudioM")->GetComponent<AudioM>();
  EXPECT_EQ(sprite->sprite, "_0006_S_on");
  Tap("Setting/SoundBtn");
  EXPECT_FLOAT_EQ(prefs().GetFloat("Volume"), 0.f);
  EXPECT_EQ(sprite->sprite, "_0005_S_off");
  // The switch reaches the source that is playing now as well as the stored preference.
  EXPECT_FLOAT_EQ(audio->source()->volume(), 0.f);
  Tap("Setting/SoundBtn");
  EXPECT_FLOAT_EQ(prefs().GetFloat("Volume"), 1.f);
  EXPECT_EQ(sprite->sprite, "_0006_S_on");
  EXPECT_FLOAT_EQ(audio->source()->volume(), 1.f);
}

TEST_F(ShellTest, BackKeyInTheRegularModeLeavesTheStageMapForTheMainMenu) {
  prefs().SetInt("menuBrainWasShown", 1);
  OpenMainMenu();
  Tap("Modes/BTNOriginal");
  ASSERT_TRUE(RunUntilScene(2));
  headless.Frames(3);
  headless.Key("back");
  ASSERT_TRUE(RunUntilScene(1));
  EXPECT_TRUE(Obj("BackAI")->activeSelf());
}

TEST_F(ShellTest, BackKeyInAStageReturnsToTheMapThenToTheMainMenu) {
  prefs().SetInt("menuBrainWasShown", 1);
  prefs().SetInt("Tut", 1);  // no first-start tutorial over the stage
  OpenMainMenu();
  Tap("Modes/BTNOriginal");
  ASSERT_TRUE(RunUntilScene(2));
  // Gives the new scene a few frames before its stage boxes are looked up.
  headless.Frames(3);
  auto* map = Obj("RegularMode/Controller")->GetComponent<MapController>();
  ASSERT_NE(map->StageBox(1), nullptr);
  // StageBox counts from 1, and the object to tap inside the box is named after the stage number.
  headless.TapObject(map->StageBox(1)->Find("1"));
  headless.Advance(3.5);  // the stage's opening animation
  ASSERT_FALSE(map->userInOriginalModeMenu);

  headless.Key("back");
  headless.Advance(0.5);
  EXPECT_TRUE(map->userInOriginalModeMenu);
  // Map and stage share scene 2, so only the `userInOriginalModeMenu` flag tells them apart; the
  // scene number changes with the second press.
  EXPECT_EQ(Scene(), 2);

  headless.Key("back");
  ASSERT_TRUE(RunUntilScene(1));
}

TEST_F(ShellTest, BackKeyInTheMainMenuWithNothingOpenStaysThere) {
  prefs().SetInt("menuBrainWasShown", 1);
  OpenMainMenu();
  headless.Key("back");
  headless.Advance(1.0);
  EXPECT_EQ(Scene(), 1);
}

TEST_F(ShellTest, BackKeyInTheMainMenuClosesTheNoInternetPanelAndStaysThere) {
  prefs().SetInt("menuBrainWasShown", 1);
  OpenMainMenu();
  // Opens the panel from code, without a tap on a locked button; the back key then has to close it
  // just like a panel the player opened.
  Obj("MainMenu")->GetComponent<ModeSelector>()->ShowCantStartDailyRebus();
  headless.Advance(0.3);
  ASSERT_TRUE(Obj("NoInternetPanel")->activeSelf());
  headless.Key("back");
  headless.Advance(0.3);
  EXPECT_FALSE(Obj("NoInternetPanel")->activeSelf());
  EXPECT_EQ(Scene(), 1);
}

}  // namespace
}  // namespace rebus
