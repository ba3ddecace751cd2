/*
 * Runs the main menu on a simulated network and checks which mode buttons can be used, where they
 * lead and how the pop-ups behave. The fixture starts offline; tests switch the connection with
 * SetNetworkOverride, and the running menu follows within two seconds. The daily mode needs a
 * connection and the `origModeFirstTutorial` flag, the box mode only the connection, the regular
 * mode neither. A tap on a usable mode button records an event and starts a transition, so the
 * tests wait for the scene: 1 is the menu, 2 the regular mode, 3 the box mode and 4 the daily one.
 */
#include <gtest/gtest.h>

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "platform/device.h"
#include "shell/mode_selector.h"
#include "shell/shell_texts.h"
#include "shell/start_ui.h"
#include "tests/shell/shell_fixture.h"

namespace rebus {
namespace {

// A missing object, or one without a Button, counts as not usable, so a false result alone does
// not prove that the button is there.
bool Usable(engine::GameObject* button) {
  auto* b = button ? button->GetComponent<engine::Button>() : nullptr;
  return b && b->interactable;
}

// The object must exist and carry a sprite; neither is checked here.
float Alpha(engine::GameObject* button) {
  return button->GetComponent<engine::SpriteRenderer>()->color.a;
}

TEST_F(ShellTest, ModeButtonsFollowTheConnectionWithinTwoSeconds) {
  prefs().SetInt("origModeFirstTutorial", 1);
  prefs().SetInt("menuBrainWasShown", 1);
  OpenMainMenu();
  engine::GameObject* box = Obj("Modes/BTN4Card");
  engine::GameObject* daily = Obj("Modes/BTNDaily");
  EXPECT_TRUE(Usable(Obj("Modes/BTNOriginal")));
  // The solved-rebus flag is already set, so the missing connection is the only thing that locks
  // these two buttons.
  EXPECT_FALSE(Usable(box));
  EXPECT_FALSE(Usable(daily));
  EXPECT_TRUE(Obj("Modes/BTN4Card/NoInternet")->activeSelf());
  EXPECT_TRUE(Obj("Modes/BTNDaily/NoInternet")->activeSelf());
  EXPECT_LT(Alpha(box), 1.f);

  platform::SetNetworkOverride(true);
  // Nothing tells the menu about the change; it has to find out by itself, and this is the longest
  // it may take.
  headless.Advance(2.0);
  EXPECT_TRUE(Usable(box));
  EXPECT_TRUE(Usable(daily));
  EXPECT_FALSE(Obj("Modes/BTN4Card/NoInternet")->activeSelf());
  EXPECT_FLOAT_EQ(Alpha(box), 1.f);
  EXPECT_FALSE(Obj("Modes/BTNDaily/BTNDailyNotUnlocked")->activeSelf());
  EXPECT_TRUE(Logged("getting network state"));

  platform::SetNetworkOverride(false);
  headless.Advance(2.0);
  EXPECT_FALSE(Usable(box));
  EXPECT_FALSE(Usable(daily));
  EXPECT_TRUE(Usable(Obj("Modes/BTNOriginal")));
}

TEST_F(ShellTest, DailyButtonStaysLockedOnlineUntilARegularRebusIsSolved) {
  platform::SetNetworkOverride(true);
  OpenMainMenu();
  EXPECT_TRUE(Usable(Obj("Modes/BTN4Card")));
  EXPECT_FALSE(Usable(Obj("Modes/BTNDaily")));
  // Each kind of lock has its own overlay: this one for no solved rebus, NoInternet for no
  // connection. Online, only the first may show.
  EXPECT_TRUE(Obj("Modes/BTNDaily/BTNDailyNotUnlocked")->activeSelf());
  EXPECT_FALSE(Obj("Modes/BTNDaily/NoInternet")->activeSelf());
  // The overlay takes the tap and explains; the daily scene is not entered.
  Tap("Modes/BTNDaily");
  headless.Advance(1.0);
  EXPECT_EQ(Scene(), 1);
  EXPECT_EQ(
      Obj("Modes/BTNDaily/BTNDailyNotUnlocked/DailyNotUnlocked")->GetComponent<engine::TextMesh>()->text,
      "сначала пройдите один оригинальный ребус");

  // The open menu picks up the changed preference without being loaded again.
  prefs().SetInt("origModeFirstTutorial", 1);
  headless.Advance(2.0);
  EXPECT_TRUE(Usable(Obj("Modes/BTNDaily")));
}

TEST_F(ShellTest, RegularModeButtonEntersSceneTwoThroughTheTransition) {
  // A mark left over from the daily mode, which entering the regular mode has to clear.
  prefs().SetInt("shouldOpenDailyRebus", 1);
  OpenMainMenu();
  Tap("Modes/BTNOriginal");
  EXPECT_EQ(MainEvents(), std::vector<std::string>{"user_entered_original_mode"});
  EXPECT_EQ(prefs().GetInt("shouldOpenDailyRebus"), 0);
  headless.Advance(0.3);
  // Still the menu 0.3 seconds after the tap. The wait that follows allows 0.5 more, so the change
  // has to come between 0.3 and about 0.8 seconds.
  EXPECT_EQ(Scene(), 1);
  ASSERT_TRUE(RunUntilScene(2, 0.5));
  EXPECT_NE(Obj("RegularMode/Controller"), nullptr);
  // AudioM lives on across scene changes, so a copy created by the new scene would make this 2.
  EXPECT_EQ(PersistentCount("AudioM"), 1);
}

TEST_F(ShellTest, BoxModeSwitchesTheBackKeyHandlerOffAndTheWayBackOn) {
  platform::SetNetworkOverride(true);
  OpenMainMenu();
  Tap("Modes/BTN4Card");
  EXPECT_EQ(MainEvents(), std::vector<std::string>{"user_entered_4card_mode"});
  ASSERT_TRUE(RunUntilScene(3));
  EXPECT_FALSE(Obj("BackAI")->activeSelf());
  // Lets the box scene run before the key arrives, so that its own handler is there to take it.
  headless.Frames(2);

  headless.Key("back");  // the box mode's own handler leads back while "BackAI" is off
  ASSERT_TRUE(RunUntilScene(1));
  EXPECT_TRUE(Obj("BackAI")->activeSelf());
}

TEST_F(ShellTest, DailyButtonMarksTheDailyRebusToOpen) {
  platform::SetNetworkOverride(true);
  prefs().SetInt("origModeFirstTutorial", 1);
  OpenMainMenu();
  Tap("Modes/BTNDaily");
  EXPECT_EQ(MainEvents(), std::vector<std::string>{"user_entered_daily_rebus"});
  EXPECT_EQ(prefs().GetInt("shouldOpenDailyRebus"), 1);
  ASSERT_TRUE(RunUntilScene(4));
  // The back key leads from today's rebus to the calendar and from there back to the menu.
  headless.Frames(2);
  headless.Key("back");
  headless.Frames(2);
  // The first press stays within scene 4, which holds both the rebus and the calendar; only the
  // second one leaves it.
  EXPECT_EQ(Scene(), 4);
  headless.Key("back");
  ASSERT_TRUE(RunUntilScene(1));
}

TEST_F(ShellTest, DailyPopUpIsTypedOncePerRun) {
  platform::SetNetworkOverride(true);
  prefs().SetInt("origModeFirstTutorial", 1);
  OpenMainMenu();
  engine::GameObject* popUp = Obj("DailyPopUp");
  auto* text = Obj("DailyPopUp/Text")->GetComponent<engine::TextMesh>();
  headless.Advance(0.6);
  EXPECT_TRUE(popUp->activeSelf());
  // The text grows bit by bit, so 0.6 seconds in it is still shorter than the full string. After
  // 1.6 seconds in all it is complete.
  EXPECT_LT(text->text.size(), std::string(texts::kDailyPopUp).size());
  headless.Advance(1.0);
  EXPECT_EQ(text->text, texts::kDailyPopUp);
  EXPECT_EQ(prefs().GetInt("menuBrainWasShown"), 1);

  // Back in the menu later in the same run: not again.
  Tap("Modes/BTNOriginal");
  ASSERT_TRUE(RunUntilScene(2));
  // The new scene gets two frames before its button is looked up and tapped.
  headless.Frames(2);
  Tap("RegularMode/Top/BackToMainMenuBTN");
  ASSERT_TRUE(RunUntilScene(1));
  headless.Advance(1.0);
  // The return to the menu finds the flag from the first showing set, and the pop-up stays away
  // although the menu scene was loaded anew.
  EXPECT_FALSE(Obj("DailyPopUp")->activeSelf());
}

TEST_F(ShellTest, TheDailyPopUpLeadsIntoTheDailyRebusAndTheBackKeyClosesIt) {
  platform::SetNetworkOverride(true);
  prefs().SetInt("origModeFirstTutorial", 1);
  OpenMainMenu();
  // Long enough for the whole text to have been typed.
  headless.Advance(1.6);
  ASSERT_TRUE(Obj("DailyPopUp")->activeSelf());
  headless.Key("back");
  EXPECT_FALSE(Obj("DailyPopUp")->activeSelf());
  EXPECT_EQ(Scene(), 1);

  // The back key has just closed the pop-up, so it is switched on by hand to try the tap as well.
  Obj("DailyPopUp")->SetActive(true);
  Tap("DailyPopUp");
  EXPECT_EQ(MainEvents(), std::vector<std::string>{"user_entered_daily_rebus"});
  EXPECT_TRUE(RunUntilScene(4));
}

TEST_F(ShellTest, NoInternetPanelScalesInThenItsCloseButtonWorks) {
  OpenMainMenu();
  auto* selector = Obj("MainMenu")->GetComponent<ModeSelector>();
  engine::GameObject* panel = Obj("NoInternetPanel");
  auto* close = Obj("NoInternetPanel/CloseBtn")->GetComponent<engine::Button>();
  selector->ShowCantStartDailyRebus();
  EXPECT_TRUE(panel->activeSelf());
  headless.Advance(0.1);
  // The close button stays off while the panel grows, so a tap cannot close it halfway through the
  // animation.
  EXPECT_FALSE(close->interactable);
  EXPECT_LT(panel->transform().localScale().x, 0.9f);
  headless.Advance(0.12);
  EXPECT_TRUE(close->interactable);
  // By 0.1 + 0.12 = 0.22 seconds the panel has reached its normal scale, which is 0.9 by 0.5 and
  // not 1.
  EXPECT_NEAR(panel->transform().localScale().x, 0.9f, 1e-5);
  EXPECT_NEAR(panel->transform().localScale().y, 0.5f, 1e-5);

  Tap("NoInternetPanel/CloseBtn");
  // Closing is animated too; the panel becomes inactive only at its end.
  headless.Advance(0.25);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_NEAR(panel->transform().localScale().x, 0.9f, 1e-5) << "normal scale restored for the next showing";
}

}  // namespace
}  // namespace rebus
