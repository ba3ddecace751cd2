/*
 * Plays the built map scene as a user would, with taps, the back key and passing game time, and
 * reads the outcome from scene objects, stored keys, log lines, analytics events and sounds.
 * Stored values go in before the scene is built, since the boxes take their first look from them.
 * The first group of tests stays on the map and its windows; the MapFlowTest group goes on into a
 * stage, where the map and NewGameManager share state such as boxIsBeingOpened. Animations move
 * only when frames advance, so checks on both sides of an Advance bracket a duration, and changing
 * one shifts what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/button.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/scene_manager.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "regular_mode/back_ai_orig_mode.h"
#include "regular_mode/level_switcher.h"
#include "regular_mode/map_controller.h"
#include "regular_mode/new_game_manager.h"
#include "regular_mode/open_pictavo_script.h"
#include "regular_mode/rebus_move_ai.h"
#include "regular_mode/stage_displayer.h"
#include "regular_mode/stage_image.h"
#include "tests/regular_mode/map_scene_fixture.h"

namespace rebus {
namespace {

constexpr engine::Color kDoneGreen = engine::Color::FromBytes(141, 217, 0);

// A null object counts as not active, so a wrong path fails an EXPECT_TRUE instead of crashing the
// test.
bool Active(engine::GameObject* o) {
  return o && o->activeInHierarchy();
}
// The object must exist and carry a TextMesh.
std::string Text(engine::GameObject* o) {
  return o->GetComponent<engine::TextMesh>()->text;
}

// Which lock picture a box shows: 0 when its lock is hidden.
int LockPicture(MapSceneTest* t, engine::GameObject* box) {
  (void)t;
  if (!box->Find("BOX/BOX_lock")->activeSelf()) return 0;
  int shown = 0;
  for (int k = 1; k <= 4; ++k) {
    // Exactly one picture may be on. With Lock_1 and Lock_3 both active, shown goes 1, then -1,
    // which no test expects.
    if (box->Find("BOX/BOX_lock/Lock_" + std::to_string(k))->activeSelf()) shown = shown ? -1 : k;
  }
  return shown;
}

TEST_F(MapSceneTest, LocksAndBadgesFollowTheStore) {
  Load({{"LastStage", 4}, {"CompletedInStage_1", 9}, {"CompletedInStage_2", 6}, {"lastBoxToFocusOn", 2}});
  const std::pair<int, int> locks[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1},
                                       {6, 2}, {7, 3}, {8, 4}, {9, 1}, {14, 2}};
  // The pictures are those of the PlanStageLooks table for LastStage 4, now read from real
  // objects. An open box shows its open art, picture and badge together; a locked one hides all
  // three.
  for (auto [stage, picture] : locks) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    EXPECT_EQ(LockPicture(this, map().StageBox(stage)), picture);
    EXPECT_EQ(Active(BoxPart(stage, "BOX/BOX OPEN")), picture == 0);
    EXPECT_EQ(Active(BoxPart(stage, "BOX/PIC")), picture == 0);
    EXPECT_EQ(Active(BoxPart(stage, "PassLev")), picture == 0);
  }
  // Stage 1 is complete: solved mark, empty counter, green background.
  EXPECT_TRUE(Active(BoxPart(1, "PassLev/done")));
  EXPECT_EQ(Text(BoxPart(1, "PassLev/ForPass")), "");
  EXPECT_EQ(BoxPart(1, "PassLev/BackPass")->GetComponent<engine::SpriteRenderer>()->color, kDoneGreen);
  EXPECT_EQ(Text(BoxPart(2, "PassLev/ForPass")), "6/9");
  EXPECT_FALSE(Active(BoxPart(2, "PassLev/done")));
  EXPECT_NE(BoxPart(2, "PassLev/BackPass")->GetComponent<engine::SpriteRenderer>()->color, kDoneGreen);
  EXPECT_EQ(Text(BoxPart(4, "PassLev/ForPass")), "0/9");
  // Stage numbers and the button names.
  EXPECT_EQ(Text(BoxPart(7, "Num")), "7");
  EXPECT_TRUE(Logged("opened stage Stages_4"));
  // Stage 1 has progress: the focus key is left alone.
  EXPECT_EQ(prefs().GetInt("lastBoxToFocusOn"), 2);
}

// 14 is the maxStages the fixture passes in. With nothing left to unlock, building the scene must
// neither lock a box nor push LastStage past 14.
TEST_F(MapSceneTest, EveryStageOpenWhenLastStageIsMax) {
  Load({{"LastStage", 14}});
  for (int stage = 1; stage <= 14; ++stage) EXPECT_EQ(LockPicture(this, map().StageBox(stage)), 0) << stage;
  EXPECT_EQ(prefs().GetInt("LastStage"), 14);
}

TEST_F(MapSceneTest, FocusKeyWrittenFromTheFirstStageWithProgress) {
  struct Case {
    Store store;
    int focus;
  };
  // The 7 is a marker that these rules would not choose here: still finding it proves the key was
  // left alone, and finding 2 proves it was overwritten. The third row starts without the key, so
  // the value has to be created.
  const Case cases[] = {
      {{{"LastStage", 5}, {"CompletedInStage_1", 4}, {"lastBoxToFocusOn", 7}}, 7},
      {{{"LastStage", 5}, {"CompletedInStage_2", 3}, {"lastBoxToFocusOn", 7}}, 2},
      {{{"LastStage", 5}, {"CompletedInStage_3", 3}}, 3},
      {{{"LastStage", 5}, {"lastBoxToFocusOn", 7}}, 2},
  };
  for (const auto& c : cases) {
    Load(c.store);
    EXPECT_EQ(prefs().GetInt("lastBoxToFocusOn"), c.focus);
  }
}

TEST_F(MapSceneTest, ScrollsToAStage) {
  Load({{"LastStage", 14}});
  auto* scroll = Obj("Center/ScrollableArea")->GetComponent<engine::ScrollRect>();
  map().MoveToStageBeingOpened(5);
  EXPECT_TRUE(Logged("snapping to stage 5"));
  EXPECT_TRUE(Logged("stage scroll value is 0.1875"));  // (5 − 2) / 16 entries
  EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 0.1875f);
  // (1 − 2) / 16 would be negative, so stage 1 rests at the start of the column.
  map().MoveToStageBeingOpened(1);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 0.f);
}

TEST_F(MapSceneTest, ColumnStartsAtTheStageToFocusOn) {
  // Stage 1 has no progress and stage 6 is the first that has, so the key stays 6 and the column
  // starts at (6 − 2) / 16 = 0.25.
  Load({{"LastStage", 9}, {"CompletedInStage_6", 2}, {"lastBoxToFocusOn", 6}});
  auto* scroll = Obj("Center/ScrollableArea")->GetComponent<engine::ScrollRect>();
  EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 4.f / 16.f);
  Load({{"LastStage", 9}, {"lastBoxToFocusOn", 2}});
  // The second Load built another scene and moved root to it, so the component has to be looked up
  // again.
  scroll = Obj("Center/ScrollableArea")->GetComponent<engine::ScrollRect>();
  EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 0.f);
}

TEST_F(MapSceneTest, LockedBoxOpensTheLockWindow) {
  Load({{"LastStage", 4}});
  engine::GameObject* window = Obj("LockStWindow");
  EXPECT_FALSE(Active(window));
  TapStage(6);
  EXPECT_TRUE(Active(window));
  EXPECT_TRUE(Active(Obj("BackForDailyChoise")));
  EXPECT_FALSE(Obj("Center/ScrollableArea")->GetComponent<engine::ScrollRect>()->enabled());
  // Still growing at 0.2 s and exactly full size at 0.35 s, which puts the end of the opening
  // animation between the two.
  headless.Advance(0.2);
  EXPECT_LT(window->transform().localScale().x, 1.f);
  headless.Advance(0.15);
  EXPECT_FLOAT_EQ(window->transform().localScale().x, 1.f);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Active(Obj("LockStWindow/Check_" + std::to_string(i))));
  // The backdrop swallows taps on the column; the stage buttons are off.
  EXPECT_FALSE(BoxPart(2, "2")->GetComponent<engine::Button>()->interactable);
  EXPECT_FALSE(Obj("Top/SettingsBTN")->GetComponent<engine::Button>()->interactable);
  // The tap is aimed at a world position, not at an object, and the result is what received it:
  // here the backdrop, not the column behind.
  EXPECT_EQ(headless.TapWorld(-3.f, -4.f), Obj("BackForDailyChoise"));
  // Back closes it.
  headless.TapObject(Obj("LockStWindow/BackBtn"));
  headless.Advance(0.4);
  EXPECT_FALSE(Active(Obj("BackForDailyChoise")));
  // Closing is judged by the scale, which shrinks to 0; the window object itself need not be
  // inactive.
  EXPECT_FLOAT_EQ(window->transform().localScale().x, 0.f);
  EXPECT_TRUE(BoxPart(2, "2")->GetComponent<engine::Button>()->interactable);
  EXPECT_TRUE(Obj("Top/SettingsBTN")->GetComponent<engine::Button>()->interactable);
  // This back button belongs to an opened stage, so closing a window on the map must not bring it
  // up.
  EXPECT_FALSE(Active(Obj("Top/TopLeft/BackBTN")));
  EXPECT_TRUE(Obj("Center/ScrollableArea")->GetComponent<engine::ScrollRect>()->enabled());
}

TEST_F(MapSceneTest, NoVideoShowsThePanel) {
  Load({{"LastStage", 4}});
  TapStage(6);
  headless.Advance(0.4);
  headless.TapObject(Obj("LockStWindow/WatchBtn"));
  // No video was made available, so the tap must lead to the panel and not to an ad. The watch
  // button stays off until OK has closed the panel.
  EXPECT_TRUE(ads.shownVideos().empty());
  EXPECT_TRUE(Active(Obj("LockStWindow/NoADS")));
  EXPECT_FALSE(Obj("LockStWindow/WatchBtn")->GetComponent<engine::Button>()->interactable);
  headless.Advance(0.6);
  headless.TapObject(Obj("LockStWindow/NoADS/OkBtn"));
  headless.Advance(0.5);
  EXPECT_FALSE(Active(Obj("LockStWindow/NoADS")));
  EXPECT_TRUE(Obj("LockStWindow/WatchBtn")->GetComponent<engine::Button>()->interactable);
}

TEST_F(MapSceneTest, FourVideosUnlockTheNextStage) {
  Load({{"LastStage", 4}, {"fortuneWheelTutorial", 1}});
  ads.SetVideoAvailable(true);
  auto* script = Obj("LockStWindow")->GetComponent<OpenPictavoScript>();
  TapStage(7);
  headless.Advance(0.4);
  // Three videos only count up: Stages_7 goes 1, 2, 3 and each adds its check mark, while
  // LastStage stays 4. The fourth does the unlocking.
  for (int video = 1; video <= 3; ++video) {
    headless.TapObject(Obj("LockStWindow/WatchBtn"));
    // The placement name decides which reward is given: the lock window asks for "DoubleWin", the
    // free coins for "MonetReward".
    ASSERT_EQ(ads.showingVideo(), std::optional<std::string>("DoubleWin"));
    ASSERT_TRUE(ads.CompleteVideo());
    headless.Frames(1);
    EXPECT_EQ(script->StageDictionary["Stages_7"], video);
    EXPECT_TRUE(Active(Obj("LockStWindow/Check_" + std::to_string(video))));
    EXPECT_EQ(prefs().GetInt("LastStage"), 4);
  }
  EXPECT_EQ(LockPicture(this, map().StageBox(5)), 1);
  headless.TapObject(Obj("LockStWindow/WatchBtn"));
  ASSERT_TRUE(ads.CompleteVideo());
  headless.Frames(1);
  // The next stage in order opens, whichever box the window was for, and that box's count restarts.
  EXPECT_EQ(prefs().GetInt("LastStage"), 5);
  EXPECT_EQ(script->StageDictionary["Stages_7"], 0);
  EXPECT_TRUE(Logged("Unlock stage Stages_5"));
  EXPECT_EQ(std::count(events.begin(), events.end(), "User_unlocked_new_stage_Stages_5"), 1);
  // The lock of stage 5 shows "Lock_3" while it falls away, then the box is open.
  EXPECT_EQ(LockPicture(this, map().StageBox(5)), 3);
  headless.Advance(1.5);
  EXPECT_EQ(LockPicture(this, map().StageBox(5)), 0);
  EXPECT_TRUE(Active(BoxPart(5, "BOX/BOX OPEN")));
  EXPECT_EQ(Text(BoxPart(5, "PassLev/ForPass")), "0/9");
  // Stage 6 is now the first locked stage, so its picture moves from 2 to 1.
  EXPECT_EQ(LockPicture(this, map().StageBox(6)), 1);
  // Inactive or shrunk to nothing both count as closed.
  EXPECT_FALSE(Active(Obj("LockStWindow")) && Obj("LockStWindow")->transform().localScale().x > 0);
  // Opening the window again starts from no marks.
  TapStage(7);
  headless.Advance(0.4);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Active(Obj("LockStWindow/Check_" + std::to_string(i))));
}

TEST_F(MapSceneTest, RateRequestAtStagesTenAndTwenty) {
  Load({{"LastStage", 14}});
  TapStage(10);
  EXPECT_TRUE(Active(Obj("RateWindow")));
  // The request takes the place of the stage start: the tap must not begin stage 10 while the
  // window is up.
  EXPECT_FALSE(Logged("user play stage 10"));
  EXPECT_FALSE(Active(Obj("Center/ScrollableArea")));
  headless.Advance(0.35);
  headless.TapObject(Obj("RateWindow/LaterBtn"));
  EXPECT_EQ(prefs().GetInt("Rated"), 1);
  EXPECT_FALSE(Active(Obj("RateWindow")));
  EXPECT_TRUE(Active(Obj("Center/ScrollableArea")));
  EXPECT_TRUE(Active(Obj("Top/BackToMainMenuBTN")));
  // Now stage 10 opens.
  TapStage(10);
  EXPECT_FALSE(Active(Obj("RateWindow")));
  EXPECT_TRUE(Logged("user play stage 10"));
  // Exactly one start event after two taps, so the tap that raised the request sent none.
  EXPECT_EQ(std::count(events.begin(), events.end(), "user_started_stage_10"), 1);
}

TEST_F(MapSceneTest, StageTwentyAsksUntilRated) {
  // Rated 1 is what LaterBtn stores. It is enough to silence stage 10, but stage 20 asks until
  // RateBtn has stored 2.
  Load({{"LastStage", 20}, {"Rated", 1}});
  map().onButtonStage(20);  // the column has 14 boxes; the rule reads the stage number only
  EXPECT_TRUE(Active(Obj("RateWindow")));
  headless.Advance(0.35);
  headless.TapObject(Obj("RateWindow/RateBtn"));
  EXPECT_EQ(prefs().GetInt("Rated"), 2);
  ASSERT_EQ(ads.openedLinks().size(), 1u);
  EXPECT_EQ(ads.openedLinks()[0], "store://rebus");
  EXPECT_EQ(std::count(events.begin(), events.end(), "Rate Us pressed"), 1);
  map().onButtonStage(20);
  EXPECT_FALSE(Active(Obj("RateWindow")));
  EXPECT_TRUE(Logged("user play stage 20"));
}

TEST_F(MapSceneTest, SoundSwitchesOffAndOn) {
  Load({{"LastStage", 2}, {"Volume", 1.f}});
  auto* sprite = Obj("Center_1/Setting/SoundBtn/SoundIcon")->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(sprite->sprite, "_0006_S_on");
  headless.TapObject(Obj("Top/SettingsBTN"));
  EXPECT_TRUE(Active(Obj("Center_1/Setting")));
  headless.Advance(0.5);
  // The panel is still sliding at 0.5 s and must have arrived by 0.65 s.
  EXPECT_NE(Obj("Center_1/Setting")->transform().localPosition().y, 0.f);
  headless.Advance(0.15);
  EXPECT_FLOAT_EQ(Obj("Center_1/Setting")->transform().localPosition().y, 0.f);
  headless.TapObject(Obj("Center_1/Setting/SoundBtn"));
  // The setting lives in three places, the stored key, the icon and the engine's volume, and one
  // tap has to change them all.
  EXPECT_EQ(prefs().GetFloat("Volume"), 0.f);
  EXPECT_EQ(sprite->sprite, "_0005_S_off");
  EXPECT_EQ(eng.audio().volume(), 0.f);
  headless.TapObject(Obj("Center_1/Setting/SoundBtn"));
  EXPECT_EQ(prefs().GetFloat("Volume"), 1.f);
  EXPECT_EQ(sprite->sprite, "_0006_S_on");
  EXPECT_EQ(eng.audio().volume(), 1.f);
  // Closing parks the panel at 6.5 again.
  headless.TapObject(Obj("Center_1/Setting/CloseBtn"));
  headless.Advance(0.7);
  EXPECT_FALSE(Active(Obj("Center_1/Setting")));
  EXPECT_FLOAT_EQ(Obj("Center_1/Setting")->transform().localPosition().y, 6.5f);
  EXPECT_FALSE(map().SettingsOpen());
}

TEST_F(MapSceneTest, InformationWindowLinksToTheOtherGamesAndCountsTheFirst) {
  Load({{"LastStage", 2}});
  // Set before the window is opened, so that its buttons have links to follow.
  map().otherGameLinks[0] = "store://other-1";
  map().otherGameLinks[1] = "store://other-2";
  headless.TapObject(Obj("Top/SettingsBTN"));
  headless.Advance(0.7);
  headless.TapObject(Obj("Center_1/Setting/InfoBtn"));
  engine::GameObject* first = engine::FindObject("OtherGame1BTN");
  engine::GameObject* second = engine::FindObject("OtherGame2BTN");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Getting the target itself back shows that nothing in front of it took the tap.
  EXPECT_EQ(headless.TapObject(first), first);
  EXPECT_EQ(headless.TapObject(second), second);
  EXPECT_EQ(ads.openedLinks(), (std::vector<std::string>{"store://other-1", "store://other-2"}));
  // Both links were opened but only one click is reported, the one for the first game.
  EXPECT_EQ(fake.clicksSent, 1);
  // Its own close button takes the tap in front of the settings backdrop (and goes with the window) and
  // returns to the panel.
  engine::GameObject* back = engine::FindObject("BackInfoBTN");
  ASSERT_NE(back, nullptr);
  headless.TapObject(back);
  headless.Advance(0.1);
  EXPECT_EQ(engine::FindObject("OtherGame1BTN"), nullptr);
  EXPECT_TRUE(Active(Obj("Center_1/Setting")));
}

TEST_F(MapSceneTest, ResetKeepsTheCoins) {
  Load({{"LastStage", 6}, {"money", 250}, {"CompletedInStage_1", 9}, {"Tut", 1}, {"D", 17}});
  headless.TapObject(Obj("Top/SettingsBTN"));
  headless.Advance(0.7);
  EXPECT_TRUE(Active(Obj("Center_1/Setting/TutorBtn")));
  headless.TapObject(Obj("Center_1/Setting/ResetBtn"));
  EXPECT_TRUE(Active(Obj("Center_1/ResetWin")));
  EXPECT_FALSE(Active(Obj("Center_1/Setting")));
  // Answering no has to lead back to the settings panel, from which the reset is started a second
  // time.
  headless.TapObject(Obj("Center_1/ResetWin/NoBtn"));
  EXPECT_FALSE(Active(Obj("Center_1/ResetWin")));
  EXPECT_TRUE(Active(Obj("Center_1/Setting")));
  headless.TapObject(Obj("Center_1/Setting/ResetBtn"));
  headless.TapObject(Obj("Center_1/ResetWin/YesBtn"));
  headless.Frames(1);
  EXPECT_EQ(prefs().GetInt("money"), 250);
  // HasKey is needed here: a read with GetInt could not tell a removed key from one holding the
  // default value.
  EXPECT_FALSE(prefs().HasKey("LastStage"));
  EXPECT_FALSE(prefs().HasKey("CompletedInStage_1"));
  EXPECT_EQ(prefs().GetInt("reset"), 1);
  // A reset ends in scene 0, the loading scene registered by the fixture, and builds it once.
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);
  EXPECT_EQ(loadingSceneBuilds, 1);
}

TEST_F(MapSceneTest, CoinTextsAndFreeCoinsVideo) {
  Load({{"LastStage", 2}, {"money", 120}});
  EXPECT_EQ(Text(Obj("Top/CoinPanel/CoinTxt")), "120");
  ads.SetVideoAvailable(true);
  map().onShowVideo();
  EXPECT_EQ(ads.showingVideo(), std::optional<std::string>("MonetReward"));
  ads.CompleteVideo();
  // The reward is stored during CompleteVideo, before another frame runs: 120 + 25 = 145. The
  // label catches up only later.
  EXPECT_EQ(prefs().GetInt("money"), 145);
  // The 25 coins fly to the counter, which counts up as they land.
  EXPECT_EQ(Text(Obj("Top/CoinPanel/CoinTxt")), "120");
  headless.Advance(4.0);
  EXPECT_EQ(Text(Obj("Top/CoinPanel/CoinTxt")), "145");
}

}  // namespace
}  // namespace rebus

namespace rebus {
namespace {

// The whole regular mode with the level play: opening a stage and the back key's way out.
class MapFlowTest : public MapSceneTest {
 protected:
  void SetUp() override {
    Load({{"LastStage", 2},
          {"Tut", 1},
          {"hintTutorialOpened", 2},
          {"lastBoxToFocusOn", 2},
          {"fortuneWheelTutorial", 1}});
    // The fixture registers scenes 0 and 2 only; the way out of the map needs a scene 1 to load.
    engine::SceneManager::Register(1, "MainMenu", [this] {
      ++mainMenuBuilds;
      engine::GameObject::Create("Menu");
    });
    // The back-key handler of the application asks the regular mode's rules, as it does in scene 2.
    eng.input().OnBackPressed.Subscribe([this] {
      // Looked up at each key press, since the component exists only while its scene does.
      // HandleBackKey returning true means the mode is to be left; on false the application stays
      // in it.
      auto* back = engine::FindObjectOfType<BackAIOrigMode>();
      if (back && back->HandleBackKey()) engine::SceneManager::LoadScene(1);
    });
  }
  NewGameManager& gm() { return *NewGameManager::instance; }
  // The pointer is static and would outlive this test's scene, leaving the next test with an
  // object that is gone.
  void TearDown() override { NewGameManager::instance = nullptr; }

  int mainMenuBuilds = 0;
};

TEST_F(MapFlowTest, OpeningAStageRunsTheOpeningAnimation) {
  engine::GameObject* box = map().StageBox(2);
  // Kept to check at the end that the box returns to its own place in the column.
  const engine::Vec3 home = box->transform().localPosition();
  TapStage(2);
  EXPECT_TRUE(gm().boxIsBeingOpened);
  EXPECT_TRUE(map().userInOriginalModeMenu);  // until the opening animation starts 0.1 s later
  EXPECT_TRUE(Logged("user play stage 2"));
  EXPECT_EQ(gm().CurrentStage, 2);
  EXPECT_EQ(gm().AnswerArr.size(), 9u);
  headless.Advance(0.1);
  EXPECT_FALSE(map().userInOriginalModeMenu);
  EXPECT_NE(Obj("Stages/Rebus_Stage"), nullptr);
  EXPECT_TRUE(Active(Obj("Top/TopLeft/BackBTN")));
  EXPECT_FALSE(Active(Obj("Top/BackToMainMenuBTN")));
  headless.Advance(0.5);
  // The other boxes have left the screen whole (it ends at x -3.6; a box is 2 wide): none waits cut off.
  for (int n = 1; n <= map().MaxStages; ++n) {
    if (n == 2) continue;
    // A box centred at -4.6 reaches from -5.6 to -3.6, so its right edge just touches the edge of
    // the screen.
    EXPECT_LE(map().StageBox(n)->transform().position().x, -4.6f) << "stage " << n;
  }
  EXPECT_NEAR(box->transform().position().y, 0.f, 1e-3);  // at the centre, shaking
  // 2.7 s after the tap the box is home again and the busy flag is cleared. Other tests advance 3
  // s after a tap for this reason.
  headless.Advance(2.1);
  EXPECT_EQ(box->transform().localPosition(), home);
  EXPECT_FALSE(gm().boxIsBeingOpened);
}

TEST_F(MapFlowTest, BackKeyGoesStripThenGridThenMapThenMainMenu) {
  TapStage(1);
  headless.Advance(3.0);
  RebusMoveAI* view = gm().stageView.Get();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->gridReady());
  engine::GameObject* item = view->Cell(0)->Find("1");
  // The assert matters for what follows: if something else took the tap, no rebus would open and
  // the first back press would act on the grid instead.
  ASSERT_EQ(headless.TapObject(item), item);
  headless.Advance(0.6);
  ASSERT_TRUE(MapController::RebInGame);
  ASSERT_TRUE(Active(Obj("Marks/Row")));

  headless.Key("back");  // strip → grid
  headless.Frames(2);
  EXPECT_FALSE(MapController::RebInGame);
  EXPECT_FALSE(Active(Obj("Marks/Row")));
  EXPECT_NE(Obj("Stages/Rebus_Stage"), nullptr);
  EXPECT_FALSE(map().userInOriginalModeMenu);
  EXPECT_TRUE(Logged("we go to rebus choise"));

  headless.Key("back");  // grid → map
  headless.Frames(2);
  EXPECT_TRUE(map().userInOriginalModeMenu);
  EXPECT_TRUE(Logged("we go to box choise"));
  // Obj also finds inactive objects, so null means the stage view was removed and not merely
  // hidden.
  EXPECT_EQ(Obj("Stages/Rebus_Stage"), nullptr);
  EXPECT_FALSE(Active(Obj("Top/TopLeft/BackBTN")));
  EXPECT_TRUE(Active(Obj("Top/BackToMainMenuBTN")));
  EXPECT_TRUE(Active(Obj("Center/ScrollableArea")));
  // Two presses so far, and neither may have asked to leave the mode; only the third, made on the
  // map, does.
  EXPECT_EQ(mainMenuBuilds, 0);

  headless.Key("back");  // map → main menu
  headless.Frames(2);
  EXPECT_EQ(mainMenuBuilds, 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(MapFlowTest, UnlockAnimationTimings) {
  // Raised after the scene was built with LastStage 2, so box 3 still shows its lock until
  // onBack(true) plays the unlock.
  prefs().SetInt("LastStage", 3);  // the solve that completed a stage raised it
  const double start = engine::Time::time();
  // Set by hand because no stage was opened in this test. The unlock has to keep it set at 0.8 s
  // and clear it by 1.1 s.
  gm().boxIsBeingOpened = true;
  map().onBack(true);
  EXPECT_EQ(LockPicture(this, map().StageBox(3)), 3);
  EXPECT_TRUE(Logged("Unlock stage Stages_3"));
  // Seconds from start to the first sound of that name. A sound not played gives -1, which fails
  // the comparisons below.
  auto soundAt = [&](const std::string& name) {
    for (auto& [time, message] : sounds) {
      if (message == name) return time - start;
    }
    return -1.0;
  };
  headless.Advance(0.7);
  EXPECT_NEAR(soundAt("onPlayScotch"), 0.1, 0.02);
  EXPECT_EQ(map().StageBox(3)->Find("CFXM_Firework"), nullptr);
  // The firework is absent at 0.7 s and present at 0.8 s, so it starts between the two.
  headless.Advance(0.1);
  EXPECT_NE(map().StageBox(3)->Find("CFXM_Firework"), nullptr);
  EXPECT_TRUE(gm().boxIsBeingOpened);
  headless.Advance(0.3);
  EXPECT_NEAR(soundAt("onPlayPop"), 1.05, 0.02);
  EXPECT_FALSE(gm().boxIsBeingOpened);
  EXPECT_TRUE(Active(BoxPart(3, "BOX/BOX OPEN")));
  // With stage 3 open, stage 4 becomes the first locked one and shows picture 1.
  EXPECT_EQ(LockPicture(this, map().StageBox(4)), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "User_unlocked_new_stage_Stages_3"), 1);
}

TEST_F(MapFlowTest, MarksRowShowsSolvedPlacesAndSwitchesRebus) {
  // Places count from 0, so doneLevel_2 belongs to the second mark and doneLevel_5 to the fifth.
  prefs().SetInt("doneLevel_2", 1);  // stage 1, place 1
  prefs().SetInt("doneLevel_5", 1);  // stage 1, place 4
  TapStage(1);
  headless.Advance(3.0);
  RebusMoveAI* view = gm().stageView.Get();
  ASSERT_NE(view, nullptr);
  headless.TapObject(view->Cell(0)->Find("1"));
  headless.Advance(0.6);
  auto* marks = Obj("Marks")->GetComponent<StageDisplayer>();
  ASSERT_EQ(marks->marks().size(), 9u);
  // Size marks the current rebus and the lock its solved state: place 0 is current and unsolved,
  // places 1 and 4 are solved, 2 and 3 are neither.
  const char* expected[] = {"mark_locked_large", "mark_unlocked_small", "mark_locked_small",
                            "mark_locked_small", "mark_unlocked_small"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(marks->marks()[i]->sprite()->sprite, expected[i]) << i;
  EXPECT_FLOAT_EQ(marks->marks()[0]->transform().localScale().x, StageDisplayer::kLargeSize);
  EXPECT_FLOAT_EQ(marks->marks()[1]->transform().localScale().x, StageDisplayer::kNormalSize);
  EXPECT_FLOAT_EQ(Obj("Marks/Row")->transform().localPosition().z, -1.56f);

  std::vector<std::pair<int, float>> clicks;
  Obj("Marks")->GetComponent<LevelSwitcher>()->OnMarkClicked.Subscribe(
      [&](int place, float speed) { clicks.emplace_back(place, speed); });
  headless.TapObject(&marks->marks()[3]->gameObject());
  EXPECT_TRUE(Logged("user clicked mark #3"));
  ASSERT_EQ(clicks.size(), 1u);
  // The mark reports its place from 0, the same number that appears in the log and later in
  // CurrentRebus.
  EXPECT_EQ(clicks[0], std::make_pair(3, 0.5f));
  headless.Advance(0.7);
  EXPECT_EQ(gm().CurrentRebus, 3);
  // Place 3 is current now but still unsolved, so it turns large and keeps its lock, while place 0
  // goes back to normal size.
  EXPECT_EQ(marks->marks()[3]->sprite()->sprite, "mark_locked_large");
  EXPECT_FLOAT_EQ(marks->marks()[3]->transform().localScale().x, StageDisplayer::kLargeSize);
  EXPECT_FLOAT_EQ(marks->marks()[0]->transform().localScale().x, StageDisplayer::kNormalSize);
}

TEST_F(MapFlowTest, SettingsPanelOverTheGridTakesTheTouches) {
  prefs().SetFloat("Volume", 1.f);
  TapStage(1);
  headless.Advance(3.0);
  ASSERT_TRUE(gm().stageView.Get()->gridReady());
  headless.TapObject(Obj("Top/SettingsBTN"));
  headless.Advance(0.7);
  engine::GameObject* sound = Obj("Center_1/Setting/SoundBtn");
  EXPECT_EQ(headless.TapObject(sound), sound);
  EXPECT_EQ(prefs().GetFloat("Volume"), 0.f);
  // RebInGame would be true if the same touch had also reached a picture in the grid.
  EXPECT_FALSE(MapController::RebInGame);  // no grid picture was opened underneath
}

TEST_F(MapFlowTest, BackKeyClosesTheSettingsPanelFirst) {
  headless.TapObject(Obj("Top/SettingsBTN"));
  headless.Advance(0.7);
  ASSERT_TRUE(map().SettingsOpen());
  // On the map this key would lead to the main menu; with the panel open it must only close the
  // panel.
  headless.Key("back");
  headless.Advance(0.7);
  EXPECT_FALSE(map().SettingsOpen());
  EXPECT_EQ(mainMenuBuilds, 0);
  // Busy: refused.
  gm().boxIsBeingOpened = true;
  headless.Key("back");
  headless.Frames(2);
  EXPECT_EQ(mainMenuBuilds, 0);
}

}  // namespace
}  // namespace rebus
