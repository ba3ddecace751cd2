/*
 * Plays regular mode on the headless engine, from opening a stage to the window after a solve, and
 * checks what the player sees and what is stored. LevelScene builds the level-play objects with
 * recording hooks in place of the stage map; RealRegularScene builds the whole scene and starts
 * from the map. The usual path is OpenStage, OpenRebus, Answer, WaitForWindow, in that order,
 * since each step relies on the state left by the one before. Tests move time on themselves, so
 * many Advance calls place a check just before or after an expected change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/level_index.h"
#include "core/new_mode_player_database.h"
#include "engine/button.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/ui/onscreen_keyboard.h"
#include "regular_mode/brain_hint.h"
#include "regular_mode/hint_activator.h"
#include "regular_mode/level_play_objects.h"
#include "regular_mode/map_controller.h"
#include "regular_mode/new_game_manager.h"
#include "regular_mode/not_enough_money.h"
#include "regular_mode/rebus_move_ai.h"
#include "regular_mode/regular_mode_scene.h"
#include "regular_mode/tutorial_hint_orig_mode.h"
#include "regular_mode/write_read_data.h"
#include "tests/support/fake_mode_context.h"

namespace rebus {
namespace {

using engine::GameObject;

// Stage answers of the shipped "levels_new" resource used below.
const char* const kStage1[] = {"НОСОК", "ЗУБР",  "ДОМИНО",  "КОТЛЕТА", "РЫБАК",
                               "ШУТКА", "ЧАЙКА", "ЛИМОНАД", "ЛИСТВА"};

// The regular-mode scene's level-play objects on the headless engine, with the stage map's side recorded.
class LevelScene : public ::testing::Test {
 protected:
  // Marks both tutorials as done before the scene exists, so neither covers the play; tests of the
  // tutorials delete these keys again. Some tests also call this by hand to get a fresh store and
  // scene within one test body.
  void SetUp() override {
    eng.SetPrefs(engine::PlayerPrefs::Open(""));
    prefs().SetInt("Tut", 1);
    prefs().SetInt("hintTutorialOpened", 2);
    prefs().SetInt("LastStage", 1);
    engine::SceneManager::Register(2, "OriginalMode", [this] { Build(); });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(2));
    run.Frames(1);
  }
  // The static pointer would otherwise go on pointing at a manager from a scene whose engine is
  // gone when the next test starts.
  void TearDown() override { NewGameManager::instance = nullptr; }

  void Build() {
    GameObject* root = GameObject::Create("Scene");
    GameObject* stages = GameObject::Create("Stages", root);
    GameObject* bg = GameObject::Create("GameBack_2", root);
    bg->AddComponent<engine::SpriteRenderer>();
    bg->SetActive(false);
    NewGameManager* manager =
        BuildLevelPlayObjects(root, fake.context, {.stages = stages, .gameBackground = bg});
    LevelPlayLinks& l = manager->links;
    // These hooks take the place of the stage map: backs keeps the unlock flag passed with each
    // return to it.
    l.onBack = [this](bool unlock) { backs.push_back(unlock); };
    l.onCoinUpdate = [this] { ++coinUpdates; };
  }

  engine::PlayerPrefs& prefs() { return *eng.prefs(); }
  NewGameManager& m() { return *NewGameManager::instance; }
  RebusMoveAI& view() { return *m().stageView.Get(); }
  GameObject* Find(const char* name) { return engine::FindObject(name); }

  // Opens a stage as the stage map does, and waits for the grid.
  void OpenStage(int stage) {
    // Stage number, answers and cleared mistakes are in place before the stage view is created. A
    // failed assertion in this helper ends the helper alone, not the calling test.
    m().CurrentStage = stage;
    WriteReadData::instance->LoadLevels(stage);
    m().MistakesArr = {};
    GameObject* stageView = engine::Instantiate("Rebus_Stage", engine::FindObject("Stages"));
    ASSERT_NE(stageView, nullptr);
    stageView->transform().SetLocalPosition({0.f, 0.3f, -9.2f});
    run.Advance(2.7);
    ASSERT_TRUE(m().stageView);
    ASSERT_TRUE(view().gridReady());
  }
  // Taps a grid picture (1..9) and waits until the strip is ready.
  void OpenRebus(int k) {
    // Picture 4 sits in Cell(3) and becomes CurrentRebus 3. The result of TapObject is compared as
    // well, so the tap must land on the picture and not on something else.
    GameObject* item = view().Cell(k - 1)->Find(std::to_string(k));
    ASSERT_EQ(run.TapObject(item), item);
    run.Advance(0.5);
    ASSERT_EQ(m().CurrentRebus, k - 1);
    ASSERT_TRUE(view().textInput);
  }
  // Types into the answer field and closes the keyboard.
  void Answer(const std::string& text) {
    run.TapObject(&view().textInput->gameObject());
    ASSERT_TRUE(view().textInput->isFocused());
    // Drops leftover text first: after a first-letter hint the field holds "К", and typing
    // "КОТЛЕТА" would otherwise add to it.
    view().textInput->SetText("");
    run.Type(text);
    run.Key("enter");
  }
  // Runs frames until the level-complete window shows (at most `limit` seconds).
  bool WaitForWindow(double limit = 2.0) {
    // Steps one frame at a time and stops at the first frame with the window open, so the delays
    // in the tests count from its opening.
    for (double t = 0; t < limit; t += run.frameDelta()) {
      if (m().levelComplete->activeSelf()) return true;
      run.Frames(1);
    }
    return false;
  }
  bool Shown(const char* name) {
    GameObject* o = engine::FindObject(name);
    return o && o->activeInHierarchy();
  }

  // Declared before the engine: they outlive the scene objects that call them.
  std::vector<bool> backs;
  FakeModeContext fake;
  // These references point into fake and so must be declared after it.
  std::vector<std::string>& events = fake.analytics.events;
  std::vector<std::string>& placements = fake.ads.rewardedShown;
  std::vector<std::string>& sounds = fake.sounds;
  bool& online = fake.online;
  bool& interstitialReady = fake.ads.interstitialReady;
  engine::Event<>& doubleReward = fake.adEvents.OnDoubleLVLCompleteReceived;
  int coinUpdates = 0;
  int Interstitials() const { return static_cast<int>(fake.ads.interstitialsShown.size()); }
  engine::Engine eng;
  engine::HeadlessBackend run{eng};
};

TEST_F(LevelScene, StageAnswersComeFromTheResource) {
  OpenStage(1);
  ASSERT_EQ(m().AnswerArr.size(), 9u);
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(m().AnswerArr[i], kStage1[i]);
}

TEST_F(LevelScene, WrongAttemptsLowerTheScoreAndShakeTheField) {
  OpenStage(1);
  OpenRebus(1);
  for (int i = 0; i < 3; ++i) {
    Answer("НОС");
    // At 0.4 s the field is still tilted and red; 0.5 s later it must be back at exactly 0 with
    // its normal colour, ready for the next attempt.
    run.Advance(0.4);
    EXPECT_NE(view().inputBG->transform().localEulerAngles().z, 0.f) << "shaking";
    EXPECT_EQ(view().inputMesh->color, engine::Color::FromBytes(220, 30, 30));
    run.Advance(0.5);
    EXPECT_EQ(view().inputBG->transform().localEulerAngles().z, 0.f);
    EXPECT_EQ(view().inputMesh->color, engine::Color::FromBytes(99, 48, 2));
  }
  EXPECT_EQ(m().MistakesArr[0], 3);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "onPlayWrong"), 3);

  // Lower case and a trailing space still match, so typed text is normalized before comparing.
  Answer("носок ");
  ASSERT_TRUE(WaitForWindow());
  EXPECT_EQ(prefs().GetInt("score"), 400);
  EXPECT_EQ(prefs().GetInt("allLevel_1"), 1);
  EXPECT_EQ(prefs().GetInt("doneLevel_1"), 1);
  EXPECT_EQ(prefs().GetInt("userDoneRebus"), 1);
  EXPECT_EQ(m().CoinTxt->text, "+10");
  EXPECT_EQ(events, (std::vector<std::string>{
                        "UserID__number_of_mistakes_in_rebus_3_pictavo_number_1_number_of_rebus_0",
                        "UserID__score_in_rebus_400_pictavo_number_1_number_of_rebus_0",
                        "Number_of_completed_rebus_by_User_1", "level_complete:level_complete=1"}));
  run.Advance(1.25 + 0.6);
  EXPECT_EQ(m().LScoreTxt->text, "Счет: 400");
}

TEST_F(LevelScene, NearMissShowsTheLabelForOneSecond) {
  OpenStage(1);
  OpenRebus(2);  // ЗУБР
  Answer("ЗУБЫ");
  run.Frames(2);
  EXPECT_TRUE(view().nearMissLabel->activeSelf());
  run.Advance(1.0);
  EXPECT_FALSE(view().nearMissLabel->activeSelf());
  Answer("ЗУ");  // two letters short: no near miss
  run.Frames(2);
  EXPECT_FALSE(view().nearMissLabel->activeSelf());
}

TEST_F(LevelScene, FirstSolveWindowOffersNextAndPaysOnClose) {
  prefs().SetInt("money", 5);
  OpenStage(1);
  OpenRebus(3);
  Answer("ДОМИНО");
  ASSERT_TRUE(WaitForWindow());
  GameObject* next = m().levelComplete->Find("NextBtn");
  run.Drag(engine::Vec2{0.f, 1.f}, engine::Vec2{-3.f, 0.f}, 0.3);  // a swipe under the window
  // Picture 3 is place 2, at 2 * -4 = -8; the strip must not move while the window covers it.
  EXPECT_FLOAT_EQ(view().StripOffset(), -8.f);
  // The sum is 2.25 s, the 0.35 making up for the 0.3 s drag. That puts this check just before the
  // Next button appears, and the one after another 0.1 s just behind it.
  run.Advance(1.0 + 0.25 + 1.35 - 0.35);
  EXPECT_FALSE(next->activeSelf());
  EXPECT_FALSE(m().levelComplete->Find("DoubleBtn")->activeSelf());
  run.Advance(0.1);
  ASSERT_TRUE(next->activeSelf());
  // Solving alone has not paid yet; the 10 coins arrive with the tap on Next, 5 becoming 15.
  EXPECT_EQ(prefs().GetInt("money"), 5);
  run.TapObject(next);
  run.TapObject(next);  // a second tap pays nothing more
  EXPECT_EQ(prefs().GetInt("money"), 15);
  EXPECT_FALSE(next->activeSelf());
  EXPECT_FALSE(prefs().HasKey("HandOnLC"));
  run.Advance(0.95);
  EXPECT_TRUE(m().handOnLC->activeSelf()) << "the pointing hand after the first window";
  EXPECT_EQ(prefs().GetInt("HandOnLC"), 1);
  // The strip moves on to the next rebus 1.4 s after closing starts.
  run.Advance(0.35);
  EXPECT_EQ(m().CurrentRebus, 2);
  run.Advance(0.8);
  EXPECT_EQ(m().CurrentRebus, 3);
  EXPECT_FLOAT_EQ(view().StripOffset(), -12.f);
  EXPECT_FALSE(m().levelComplete->activeSelf());
}

TEST_F(LevelScene, DoubleOfferFromStageThree) {
  prefs().SetInt("LastStage", 5);
  OpenStage(5);
  OpenRebus(1);
  Answer(m().AnswerArr[0]);
  ASSERT_TRUE(WaitForWindow());
  run.Advance(1.3);
  GameObject* doubleBtn = m().levelComplete->Find("DoubleBtn");
  ASSERT_TRUE(doubleBtn->activeSelf());
  // The button to decline comes later than the offer: hidden at 1.3 s, present by 3.5 s.
  EXPECT_FALSE(m().levelComplete->Find("NoThanksBtn")->activeSelf());
  run.Advance(2.2);
  EXPECT_TRUE(m().levelComplete->Find("NoThanksBtn")->activeSelf());
  run.TapObject(doubleBtn);
  // The tap asks for the video; the test then plays the ad side itself by invoking the reward
  // event, which pays 20 instead of 10.
  EXPECT_EQ(placements, std::vector<std::string>{"DoubleWinLevelComplete"});
  doubleReward.Invoke();  // the video was watched
  EXPECT_EQ(m().CoinTxt->text, "+20");
  EXPECT_EQ(prefs().GetInt("money"), 20);
  doubleReward.Invoke();  // a late second reward grants nothing
  EXPECT_EQ(prefs().GetInt("money"), 20);
}

TEST_F(LevelScene, RepeatedSolveAddsNothingClosesByItselfAndCountsForAds) {
  prefs().SetInt("LastStage", 3);
  // The flag number is (3 - 1) * 9 + 0 + 1 = 19, which makes the coming solve a repeat.
  prefs().SetInt("allLevel_19", 1);  // stage 3, place 0
  prefs().SetInt("score", 700);
  prefs().SetInt("userDoneRebus", 4);
  prefs().SetInt("CompletedInStage_3", 1);
  OpenStage(3);
  OpenRebus(1);
  Answer(m().AnswerArr[0]);
  ASSERT_TRUE(WaitForWindow(0.1));  // no sticker animation for a repeated solve
  // Stage 3 is the first to count towards ads, and even a repeat raises the counter.
  EXPECT_EQ(prefs().GetInt("adsWatched"), 1);
  EXPECT_EQ(prefs().GetInt("score"), 700);
  EXPECT_EQ(prefs().GetInt("userDoneRebus"), 4);
  EXPECT_EQ(prefs().GetInt("CompletedInStage_3"), 1);
  EXPECT_TRUE(events.empty());
  GameObject* cong = m().lCongTxt;
  run.Advance(3.7);
  // The text's x tells whether the window is closing: below 1 while it rests, past 5 once it
  // slides away.
  EXPECT_LT(cong->transform().localPosition().x, 1.f);
  EXPECT_FALSE(m().levelComplete->Find("NextBtn")->activeSelf());
  run.Advance(0.1 + 0.4);
  EXPECT_GT(cong->transform().localPosition().x, 5.f) << "closing started at 3.75 s";
  EXPECT_EQ(prefs().GetInt("money"), 0);
  run.Advance(1.0 + 0.6);
  EXPECT_EQ(m().CurrentRebus, 1);
}

TEST_F(LevelScene, NinthSolveUnlocksTheNextStage) {
  prefs().SetInt("LastStage", 6);
  for (int place = 0; place < 8; ++place)
    prefs().SetInt("allLevel_" + std::to_string(LevelIndex(4, place)), 1);
  // The count is stored apart from the per-place flags, so both are seeded to make place 8 the
  // ninth solve.
  prefs().SetInt("CompletedInStage_4", 8);
  OpenStage(4);
  OpenRebus(9);
  Answer(m().AnswerArr[8]);
  ASSERT_TRUE(WaitForWindow());
  // Unlocking adds one to LastStage, 6 to 7, although the stage solved is 4.
  EXPECT_EQ(prefs().GetInt("LastStage"), 7);
  EXPECT_TRUE(m().UnlockSt);
  // Double offer; decline it.
  run.Advance(1.25 + 2.3);
  run.TapObject(m().levelComplete->Find("NoThanksBtn"));
  EXPECT_EQ(prefs().GetInt("money"), 10);
  run.Advance(0.4 + 0.6 + 0.6);
  ASSERT_TRUE(m().unlockStWin->activeSelf());
  EXPECT_EQ(m().unlockStTxt2->text, "вы разблокировали\nновую коробку.");
  EXPECT_FALSE(view().spawnedTextInput) << "the answer field is gone";
  run.Advance(1.0);
  EXPECT_TRUE(backs.empty()) << "the message takes over from moving on";
  run.TapObject(m().unlockStWin->Find("UnlockStBtn"));
  run.Advance(0.5);
  EXPECT_FALSE(m().unlockStWin->activeSelf());
  // Closing the message is what returns to the map, and true tells it that a stage was unlocked.
  EXPECT_EQ(backs, std::vector<bool>{true});
}

TEST_F(LevelScene, LastStageCompletedShowsTheFinalMessageOnce) {
  struct Case {
    bool markedBefore;
    bool message;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    // The framework has already run SetUp once before the body; running it again gives this case
    // its own preferences and scene. TearDown and backs.clear() at the end of the loop finish the
    // reset, as backs belongs to the fixture.
    SetUp();
    const int last = m().MaxStages;
    // With LastStage already at MaxStages the ninth solve has nothing to unlock, which leads to
    // the final message instead.
    prefs().SetInt("LastStage", last);
    for (int place = 0; place < 8; ++place)
      prefs().SetInt("allLevel_" + std::to_string(LevelIndex(last, place)), 1);
    prefs().SetInt("CompletedInStage_" + std::to_string(last), 8);
    // The stored mark suppresses the message; the first case sets it through play, so both end
    // with 1.
    if (c.markedBefore) prefs().SetInt("completedWholeOrigMode", 1);
    OpenStage(last);
    OpenRebus(9);
    Answer(m().AnswerArr[8]);
    ASSERT_TRUE(WaitForWindow());
    EXPECT_FALSE(m().UnlockSt);
    EXPECT_EQ(prefs().GetInt("LastStage"), last);
    run.Advance(1.25 + 2.3);
    run.TapObject(m().levelComplete->Find("NoThanksBtn"));
    run.Advance(1.2);
    EXPECT_EQ(m().unlockStWin->activeSelf(), c.message);
    EXPECT_EQ(prefs().GetInt("completedWholeOrigMode"), 1);
    if (c.message) {
      EXPECT_EQ(m().unlockStTxt2->text, "вы разгадали все\nребусы в этой коробке");
    }
    EXPECT_FALSE(prefs().HasKey("HandOnLC")) << "no pointing hand after the ninth rebus";
    TearDown();
    backs.clear();
  }
}

TEST_F(LevelScene, LeavingTheLastPlaceGoesToTheMapWhenTheStageIsComplete) {
  struct Case {
    int completed;
    std::vector<bool> backs;
  };
  // With nine counted the map callback is expected twice, with eight once, and false each time
  // because no stage opens.
  for (const Case& c : {Case{9, {false, false}}, Case{8, {false}}}) {
    SetUp();
    prefs().SetInt("LastStage", 3);
    prefs().SetInt("allLevel_18", 1);  // stage 2, place 8 solved before
    prefs().SetInt("CompletedInStage_2", c.completed);
    OpenStage(2);
    OpenRebus(9);
    Answer(m().AnswerArr[8]);
    // Place 8 was solved before, so the window closes by itself after 3.75 s; at 5.05 s there is
    // no return yet, at 5.25 s there is.
    run.Advance(3.75 + 1.3);
    EXPECT_TRUE(backs.empty());
    run.Advance(0.2);
    EXPECT_EQ(backs, c.backs) << c.completed;
    EXPECT_EQ(prefs().GetInt("CompletedInStage_2"), c.completed) << "the test does not change the count";
    TearDown();
    backs.clear();
  }
}

TEST_F(LevelScene, FirstStartTutorialPagesOnAndClosesForGood) {
  prefs().DeleteKey("Tut");
  OpenStage(1);
  OpenRebus(1);
  // Kept as a raw pointer for the checks up to the closing tap; after that the test asks
  // m().spawnedTutorial, which turns false when the object is gone.
  GameObject* tutorial = m().spawnedTutorial.Get();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->name(), "Tutorial");
  EXPECT_EQ(tutorial->parent(), m().tutorialParent);
  EXPECT_EQ(tutorial->transform().localPosition(), (engine::Vec3{0.f, 0.07f, -9.3f}));
  EXPECT_TRUE(m().isTutorial);
  GameObject* pages = tutorial->Find("Content");
  run.Advance(2.4);
  EXPECT_EQ(pages->transform().localPosition().x, 0.f);
  run.Advance(1.2);
  EXPECT_FLOAT_EQ(pages->transform().localPosition().x, -5.848116f);
  run.TapObject(tutorial->Find("BackTutBtn"));
  run.Frames(1);
  EXPECT_EQ(prefs().GetInt("Tut"), 1);
  EXPECT_FALSE(m().spawnedTutorial);
  EXPECT_FALSE(m().isTutorial);
}

TEST_F(LevelScene, WeeklySolveWindowPraisesAndClosesByItself) {
  prefs().SetInt("money", 7);
  // Place 8 is the one from which level play returns to the map, so a leftover value would show up
  // as an entry in backs if the weekly window followed that path.
  m().CurrentRebus = 8;  // left over from a stage played before
  m().onLevelCompleteWeekly();
  ASSERT_TRUE(m().levelComplete->activeSelf());
  EXPECT_TRUE(m().likeS->activeSelf());
  EXPECT_TRUE(m().krone->activeSelf());
  const std::string text = m().lCongTxt->GetComponent<engine::TextMesh>()->text;
  EXPECT_TRUE(text == "Верно!" || text == "Отлично!" || text == "Хорошо!") << text;
  EXPECT_EQ(m().CoinTxt->text, "");
  run.Advance(3.75 + 0.5 + 0.6);
  EXPECT_FALSE(m().levelComplete->activeSelf());
  run.Advance(1.5);
  EXPECT_TRUE(backs.empty()) << "no level play follows a weekly solve";
  EXPECT_EQ(prefs().GetInt("money"), 7);
}

TEST_F(LevelScene, SwipeStopsSnapToAPlace) {
  OpenStage(1);
  OpenRebus(1);
  struct Case {
    float x;
    int place;
  };
  for (Case c : {Case{-9.9f, 2}, Case{-10.1f, 3}, Case{-40.f, 8}, Case{1.f, 0}}) {
    // Moves the strip directly, as if a swipe had stopped there, and leaves 0.7 s for it to
    // settle: -10.1 ends at place 3, offset -12.
    view().St->SetLocalPosition({c.x, 0.f, view().St->localPosition().z});
    run.Advance(0.7);
    EXPECT_EQ(m().CurrentRebus, c.place) << c.x;
    EXPECT_FLOAT_EQ(view().StripOffset(), -4.f * static_cast<float>(c.place)) << c.x;
  }
}

TEST_F(LevelScene, BrainHintIsPaidWithCoinsWhenNoFreeOneIsLeft) {
  m().playerDB->hintStatus = HintStatus{0, 0, 0};
  m().playerDB->SetHintStatus();
  OpenStage(2);
  OpenRebus(4);
  prefs().SetInt("money", 249);
  // One coin short of the price, so the notEnoughMoney window opens and both the money and the
  // hint stay untouched.
  m().ShowBrainHint();
  EXPECT_TRUE(m().notEnoughMoney->gameObject().activeSelf());
  EXPECT_EQ(prefs().GetInt("money"), 249);
  EXPECT_FALSE(m().brainHint->gameObject().activeSelf());

  prefs().SetInt("money", 250);
  m().ShowBrainHint();
  EXPECT_EQ(prefs().GetInt("money"), 0);
  EXPECT_EQ(events.back(), "User_used_hint_Brain");
  EXPECT_EQ(m().playerDB->GetBoughtHints(2, 3).hintWhatsDrawn, 1);
  run.Advance(1.1);
  ASSERT_TRUE(m().brainHint->hintText->gameObject().activeInHierarchy());
  // answerList is one flat list with nine entries per stage: stage 2, place 3 is (2 - 1) * 9 + 3 =
  // 12.
  EXPECT_EQ(m().brainHint->hintText->text, m().brainHint->answerList[9 + 3]);
  EXPECT_FALSE(m().hintActivator->whatsDrawn.button->interactable);
}

TEST_F(LevelScene, BoughtFirstLetterSurvivesSwipingAwayAndBack) {
  OpenStage(1);
  OpenRebus(4);  // КОТЛЕТА
  m().onShoeHints();
  run.Advance(0.4);
  for (const char* button : {"WordBtn", "LetterBtn", "BrainBtn"}) {
    EXPECT_FALSE(m().hintWindow->Find(std::string(button) + "/Price")->activeSelf()) << button << " is free";
    EXPECT_TRUE(m().hintWindow->Find(std::string(button) + "/Free")->activeSelf()) << button;
  }
  m().onShowFirstLetter();
  EXPECT_EQ(events.back(), "User_used_free_hint_Show_first_letter");
  EXPECT_EQ(m().playerDB->hintStatus.hint2, 2);
  EXPECT_EQ(view().textInput->text(), "К");
  // The letter is stored under stage 1 and place 3, which is what lets it return after the strip
  // has moved away.
  EXPECT_EQ(prefs().GetString("FL_13"), "К");
  run.Advance(0.4);
  view().ChangeLevel(4, 0.1f);
  run.Advance(0.7);
  EXPECT_EQ(view().textInput->text(), "");
  EXPECT_TRUE(m().hintActivator->firstLetter.button->interactable);
  view().ChangeLevel(3, 0.1f);
  run.Advance(0.7);
  EXPECT_EQ(view().textInput->text(), "К");
  EXPECT_FALSE(m().hintActivator->firstLetter.button->interactable);

  Answer("КОТЛЕТА");
  ASSERT_TRUE(WaitForWindow());
  EXPECT_FALSE(prefs().HasKey("FL_13"));
  EXPECT_EQ(m().playerDB->GetBoughtHints(1, 3).hintFirstLetter, 0);
}

TEST_F(LevelScene, WholeWordSolvesLikeATypedAnswer) {
  m().playerDB->hintStatus = HintStatus{0, 3, 3};
  m().playerDB->SetHintStatus();
  prefs().SetInt("money", 400);
  OpenStage(1);
  OpenRebus(5);
  // Set before the hint window opens, whose label must then read 360; paying from 400 leaves 40.
  m().PriceWord = 360;  // a price from the settings
  m().onShoeHints();
  run.Advance(0.4);
  GameObject* wordPrice = m().hintWindow->Find("WordBtn/Price");
  ASSERT_NE(wordPrice, nullptr);
  EXPECT_EQ(wordPrice->GetComponent<engine::TextMesh>()->text, "360");
  EXPECT_TRUE(wordPrice->activeSelf()) << "no free whole word left: the price shows";
  run.TapObject(m().hintWindow->Find("WordBtn"));
  EXPECT_EQ(prefs().GetInt("money"), 40);
  EXPECT_EQ(events.back(), "User_used_hint_Show_full_word");
  ASSERT_TRUE(WaitForWindow());
  EXPECT_EQ(prefs().GetInt("score"), 1000);
  EXPECT_EQ(prefs().GetInt("allLevel_5"), 1);
}

TEST_F(LevelScene, ThirdWrongAttemptOpensTheHintTutorial) {
  prefs().DeleteKey("hintTutorialOpened");
  OpenStage(1);
  OpenRebus(1);
  Answer("А");
  run.Advance(0.9);
  Answer("Б");
  run.Advance(0.9);
  // Two mistakes are not enough; the third in the same rebus opens it.
  EXPECT_FALSE(m().hintTutorial->tutorialOpened);
  Answer("В");
  run.Advance(0.9);
  EXPECT_TRUE(m().hintTutorial->tutorialOpened);
  m().onShoeHints();
  run.Advance(0.8);
  EXPECT_FALSE(m().hintTutorial->tutorialOpened);
  // Opening the hint window ends the tutorial and stores 2, the value SetUp uses to keep it away.
  EXPECT_EQ(prefs().GetInt("hintTutorialOpened"), 2);
  EXPECT_GT(m().hintWindow->transform().localScale().x, 0.99f);
}

}  // namespace
}  // namespace rebus

namespace rebus {
namespace {

// The real scene 2: the stage map opens a stage, the player solves a rebus, the map shows the new coins.
class RealRegularScene : public ::testing::Test {
 protected:
  void SetUp() override {
    eng.SetPrefs(engine::PlayerPrefs::Open(""));
    eng.prefs()->SetInt("Tut", 1);
    eng.prefs()->SetInt("hintTutorialOpened", 2);
    eng.prefs()->SetInt("LastStage", 1);
    engine::SceneManager::Register(2, "OriginalMode", [this] { BuildRegularModeScene(fake.context); });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(2));
    run.Advance(0.5);
  }
  void TearDown() override { NewGameManager::instance = nullptr; }
  FakeModeContext fake;
  engine::Engine eng;
  engine::HeadlessBackend run{eng};
};

TEST_F(RealRegularScene, SolvingARebusFromTheMapPaysCoinsShownOnTheMap) {
  auto* map = engine::FindObject("Controller")->GetComponent<MapController>();
  ASSERT_NE(map, nullptr);
  map->onButtonStage(1);
  run.Advance(3.5);
  NewGameManager& m = *NewGameManager::instance;
  ASSERT_TRUE(m.stageView);
  RebusMoveAI& view = *m.stageView.Get();
  ASSERT_TRUE(view.gridReady());
  GameObject* item = view.Cell(0)->Find("1");
  run.TapObject(item);
  run.Advance(0.5);
  ASSERT_TRUE(view.textInput);
  EXPECT_TRUE(MapController::RebInGame);
  run.TapObject(&view.textInput->gameObject());
  run.Type("носок");
  run.Key("enter");
  // Covers the delay before the window opens as well as the delay before Next shows, as this
  // fixture has no WaitForWindow.
  run.Advance(0.6 + 1.0 + 0.25 + 1.5);
  GameObject* next = m.levelComplete->Find("NextBtn");
  ASSERT_TRUE(next->activeSelf());
  run.TapObject(next);
  // Stored at once, while the label on the map still reads 0; it is checked again 4.5 s later,
  // when it must have caught up with 10.
  EXPECT_EQ(eng.prefs()->GetInt("money"), 10);
  // The coins fly from the window to the counter, which counts up as they land.
  EXPECT_EQ(map->coinPanelText->text, "0");
  run.Advance(2.5);
  EXPECT_EQ(m.CurrentRebus, 1);
  run.Advance(2.0);
  EXPECT_EQ(map->coinPanelText->text, "10");
  EXPECT_EQ(eng.prefs()->GetInt("CompletedInStage_1"), 1);
}

}  // namespace
}  // namespace rebus
