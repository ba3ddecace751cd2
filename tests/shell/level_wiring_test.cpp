/*
 * Enters the regular mode as a player does, from the main menu to a stage and on to a rebus, and
 * checks that what the shell provides reaches it: push id, analytics, tutorial state and hint
 * prices. Preferences and settings are prepared first, OpenRebus then starts the game and taps its
 * way in. Results are read from the recorded events, the preferences and the object tree.
 * NewGameManager::instance is used only after the mode's scene has loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/text_input.h"
#include "regular_mode/map_controller.h"
#include "regular_mode/new_game_manager.h"
#include "regular_mode/rebus_move_ai.h"
#include "tests/shell/shell_fixture.h"

namespace rebus {
namespace {

// The regular mode entered through the main menu, with the shell's services behind it.
class LevelWiringTest : public ShellTest {
 protected:
  using GameObject = engine::GameObject;

  // Opens stage 1 from the map and rebus `k` from its grid.
  void OpenRebus(int k) {
    // OpenMainMenu starts the game anew, even where a test has called StartGame before. An ASSERT
    // that fails in this helper ends only the helper, and the calling test runs on.
    prefs().SetInt("menuBrainWasShown", 1);
    OpenMainMenu();
    Tap("Modes/BTNOriginal");
    ASSERT_TRUE(RunUntilScene(2));
    headless.Frames(3);
    auto* map = Obj("RegularMode/Controller")->GetComponent<MapController>();
    ASSERT_NE(map->StageBox(1), nullptr);
    headless.TapObject(map->StageBox(1)->Find("1"));
    headless.Advance(3.5);
    RebusMoveAI* view = NewGameManager::instance->stageView.Get();
    ASSERT_NE(view, nullptr);
    // Cells count from 0 while the items in them are named from 1: rebus 1 is item "1" in Cell(0).
    GameObject* item = view->Cell(k - 1)->Find(std::to_string(k));
    // The tap returns the object that took it, so anything lying over the item fails the test
    // here.
    ASSERT_EQ(headless.TapObject(item), item);
    headless.Advance(0.5);
  }
  // An object counts as shown only if its parents are active too. A missing object gives false, so
  // a false result does not prove that the path exists.
  bool Shown(const std::string& path) {
    GameObject* object = Obj(path);
    return object && object->activeInHierarchy();
  }
};

TEST_F(LevelWiringTest, FirstSolveSendsThePushIdAndTheSolvedCountAsAParameter) {
  prefs().SetInt("Tut", 1);
  prefs().SetInt("hintTutorialOpened", 2);
  StartGame();
  headless.Frames(2);
  // The push id must be known before the solve, because it becomes part of the event names checked
  // below.
  ASSERT_TRUE(services.push.InjectSubscription({"push-42", true}));
  OpenRebus(1);
  RebusMoveAI* view = NewGameManager::instance->stageView.Get();
  ASSERT_TRUE(view->textInput);
  headless.TapObject(&view->textInput->gameObject());
  // Empties the field so that the typed letters are the whole answer.
  view->textInput->SetText("");
  headless.Type("НОСОК");
  headless.Key("enter");
  headless.Advance(2.0);

  std::vector<std::string> solveEvents;
  int parameter = -1;
  for (const auto& event : services.analytics.events()) {
    if (event.sink != "main") continue;
    // Searching backwards from position 0 can match only at the start of the name, which makes
    // this a prefix test.
    if (event.name.rfind("UserID_", 0) == 0) solveEvents.push_back(event.name);
    // The -1 remains if the event or its parameter is missing, and so cannot pass for a real
    // count.
    if (event.name == "level_complete") parameter = event.parameters.value("level_complete", -1);
  }
  // The event counts rebuses from 0 but stages from 1, so rebus 1 of stage 1 appears as rebus 0 of
  // pictavo 1. Solved without a mistake, it scores 1000.
  EXPECT_EQ(solveEvents,
            (std::vector<std::string>{
                "UserID_push-42_number_of_mistakes_in_rebus_0_pictavo_number_1_number_of_rebus_0",
                "UserID_push-42_score_in_rebus_1000_pictavo_number_1_number_of_rebus_0"}));
  EXPECT_EQ(parameter, 1) << "the parameter carries the number of solved rebuses";
}

TEST_F(LevelWiringTest, FirstStartTutorialHidesBothTopButtonGroupsUntilClosed) {
  OpenRebus(1);
  // "Tut" has not been set in this test, so opening the first rebus brings up the tutorial.
  ASSERT_TRUE(NewGameManager::instance->spawnedTutorial);
  EXPECT_TRUE(Shown("RegularMode/Top/CoinPanel"));
  EXPECT_FALSE(Shown("RegularMode/Top/TopLeft/BackBTN"));
  EXPECT_FALSE(Shown("RegularMode/Top/SettingsBTN"));

  headless.Advance(4.5);                        // the pages have slid in
  Tap("RegularMode/Obj1/Tutorial/BackTutBtn");  // the click destroys the tutorial
  headless.Frames(2);
  EXPECT_FALSE(NewGameManager::instance->spawnedTutorial);
  EXPECT_EQ(prefs().GetInt("Tut"), 1);
  EXPECT_TRUE(Shown("RegularMode/Top/TopLeft/BackBTN")) << "back to the grid";
  EXPECT_TRUE(Shown("RegularMode/Top/SettingsBTN"));
  EXPECT_FALSE(Shown("RegularMode/Top/BackToMainMenuBTN")) << "a rebus is open";
  EXPECT_FALSE(Shown("RegularMode/Center_1/Setting")) << "the parked settings panel stays hidden";
  EXPECT_FALSE(Shown("RegularMode/Center_1/SettingsBackground"));
}

TEST_F(LevelWiringTest, HintPricesComeFromTheGameSettings) {
  // Changed before StartGame, which hands the settings over when it registers the game.
  settings.prices.PriceWord = 400;
  settings.prices.PriceLetter = 120;
  settings.prices.PricePecil = 60;
  prefs().SetInt("Tut", 1);
  prefs().SetInt("hintTutorialOpened", 2);
  prefs().SetInt("LastStage", 1);
  prefs().SetInt("money", 500);
  // With no free hints left, the hint has to be paid for in coins.
  prefs().SetString("freeHints", R"({"hint1":0,"hint2":0,"hint3":0})");
  StartGame();
  OpenRebus(1);
  NewGameManager* manager = NewGameManager::instance;
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->PriceWord, 400);
  EXPECT_EQ(manager->PricePecil, 60);
  manager->onShowFirstLetter();
  headless.Advance(0.5);
  // 500 coins less the letter price of 120.
  EXPECT_EQ(prefs().GetInt("money"), 380);
}

}  // namespace
}  // namespace rebus
