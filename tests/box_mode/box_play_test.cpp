// The box mode's play components on a small headless scene: the look of a box, cards and their prices,
// buying, the answer check and its prize, hints, unlocking and the tutorial's states, on the simulated
// clock of 1/60 s a frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "box_mode/box.h"
#include "box_mode/box_container.h"
#include "box_mode/box_to_load.h"
#include "box_mode/complete_level.h"
#include "box_mode/game_state_changer.h"
#include "box_mode/hint_window_4card.h"
#include "box_mode/level_tile_image.h"
#include "box_mode/level_to_load.h"
#include "box_mode/send_answer.h"
#include "box_mode/tutorial_ai_4card.h"
#include "box_mode/unlock_box.h"
#include "core/new_mode_player_database.h"
#include "core/prefs_keys.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/records.h"
#include "services/ad_reward_events.h"

namespace {

using namespace PictavoNewModeUserPlaymode;
using engine::GameObject;

GameObject* Child(GameObject* parent, const char* name) {
  return GameObject::Create(name, parent);
}

// Registers small templates that hold just the children and components the play code reaches for.
// BuildScene instantiates "Box" itself; pages and cards appear when the level view opens a rebus.
// A pointer the code under test starts to use must be filled in here as well.
void RegisterTemplates() {
  engine::Templates::Register("Box", [](GameObject& root) {
    auto* box = root.AddComponent<Box>();
    auto* look = root.AddComponent<SetBoxSprite>();
    box->boxSprite = look;
    look->boxClosed = Child(&root, "Closed");
    look->boxOpened = Child(&root, "Opened");
    for (const char* name : {"Chains1", "Chains2", "Chains3"}) look->chainSets.push_back(Child(&root, name));
    look->levelsLeftBackground = Child(&root, "Counter")->AddComponent<engine::SpriteRenderer>();
    look->allLevelsDone = Child(&root, "AllDone");
    look->levelsCounter = Child(&root, "Count")->AddComponent<engine::TextMesh>();
  });
  engine::Templates::Register("Full_Level", [](GameObject& root) {
    auto* page = root.AddComponent<OpenedLevel>();
    page->skrepka = Child(&root, "Skrepka");
    page->paper = Child(&root, "Paper");
    page->skrepka->SetActive(false);
    page->paper->SetActive(false);
  });
  engine::Templates::Register("Card", [](GameObject& root) {
    auto* tile = root.AddComponent<LevelTileImage>();
    tile->lockButton = Child(&root, "Lock");
    tile->lockButton->AddComponent<engine::Button>();
    tile->lockButton->SetActive(false);
    tile->lockIcon = Child(&root, "LockIcon");
    tile->coinText = Child(&root, "Price")->AddComponent<engine::TextMesh>();
    tile->coinIcon = Child(&root, "Coin");
    tile->freePriceText = Child(&root, "Free");
    tile->lockBackground = Child(&root, "LockBG")->AddComponent<engine::SpriteRenderer>();
    // This price shows through wherever the pricing rules leave a card alone, as with the fourth
    // card in the later rebuses of box 2.
    tile->lockPrice = 75;  // the template's price
  });
}

// The component pointers are not owned here: they belong to the engine's scene and dangle once
// TearDown resets the engine. The reward events are a fixture member and outlive the engine,
// because the unlock component holds their address.
class BoxPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetNetworkOverride(true);
    engine_ = std::make_unique<engine::Engine>();
    engine_->SetPrefs(engine::PlayerPrefs::Open(""));
    RegisterTemplates();
    platform::TakeCapturedLog();
  }
  void TearDown() override {
    // The engine goes first, so the scene is torn down while the network override is still in
    // force.
    engine_.reset();
    platform::SetNetworkOverride(std::nullopt);
  }

  // A scene with `boxes` boxes laid out, every box's content `rebuses` × `cards`, box `open` laid out.
  void BuildScene(int boxes, int rebuses, int cards) {
    GameObject* scene = GameObject::Create("BoxScene");
    // The scene stays inactive while its components are added and wired, so none of them starts
    // with a null pointer. It is activated only after the last assignment.
    scene->SetActive(false);
    db = Child(scene, "PlayerInfo")->AddComponent<rebus::NewModePlayerDatabase>();
    GameObject* list = Child(scene, "Boxes");
    container = list->AddComponent<BoxContainer>();
    GameObject* logic = Child(scene, "Logic");
    boxView = logic->AddComponent<BoxToLoad>();
    changer = logic->AddComponent<GameStateChanger>();
    levelView = logic->AddComponent<LevelToLoad>();
    answer = logic->AddComponent<SendAnswer>();
    complete = logic->AddComponent<CompleteLevel>();
    hints = logic->AddComponent<HintWindow4Card>();
    unlock = logic->AddComponent<UnlockBox>();
    tutorial = logic->AddComponent<TutorialAI4Card>();
    field = Child(scene, "InputField")->AddComponent<engine::TextInput>();
    boxView->boxContainer = container;
    boxView->playerDB = db;
    boxView->gameStateChanger = changer;
    boxView->unlockBox = unlock;
    changer->boxToLoad = boxView;
    // The state changer reaches the level view only through these two callbacks. They read the
    // fixture's pointer when called, so they follow whatever levelView points to at that moment.
    changer->levelOpened = [this] { return levelView->currentLevel != nullptr; };
    changer->closeLevel = [this] { levelView->CloseLevel(); };
    levelView->loadedBox = boxView;
    levelView->gameStateChanger = changer;
    levelView->unlockBox = unlock;
    levelView->tutorial = tutorial;
    levelView->playerDB = db;
    levelView->textInputArea = field;
    levelView->content = Child(scene, "Pages");
    answer->inputField = field;
    answer->levelToLoad = levelView;
    answer->gameStateChanger = changer;
    answer->tutorial = tutorial;
    answer->playerDB = db;
    answer->almostGuessedGO = Child(scene, "AlmostGuessed");
    answer->almostGuessedGO->SetActive(false);
    complete->sendAnswer = answer;
    complete->levelToLoad = levelView;
    complete->tutorial = tutorial;
    complete->playerDB = db;
    complete->levelCompleteWindow = Child(scene, "LevelCompleteWindow");
    complete->levelCompleteWindow->SetActive(false);
    hints->levelToLoad = levelView;
    hints->sendAnswer = answer;
    hints->tutorial = tutorial;
    hints->playerDB = db;
    hints->window = Child(scene, "HintWindow");
    hints->hint3GO = Child(scene, "Hint3");
    hints->hint3GO->AddComponent<engine::TextMesh>();
    hints->hint3GO->SetActive(false);
    // Counting the calls replaces the not-enough-coins window, so a test can tell a refused
    // purchase from one that did nothing.
    hints->showNotEnoughCoins = [this] { ++notEnoughCoins; };
    unlock->boxContainer = container;
    unlock->gameStateChanger = changer;
    unlock->playerDB = db;
    unlock->rewardEvents = &rewards;
    unlock->newBoxUnlockedPopUp = Child(scene, "NewBoxPopUp");
    unlock->newBoxUnlockedPopUp->SetActive(false);
    unlock->panel = Child(scene, "UnlockPanel");
    // This panel is hidden by a zero scale, whereas the other windows above are deactivated; its
    // object stays active throughout.
    unlock->panel->transform().SetLocalScale({0, 0, 0});
    tutorial->levelToLoad = levelView;
    tutorial->unlockBox = unlock;
    tutorial->playerDB = db;
    tutorial->darkLowBackground = Child(scene, "LowBand");
    tutorial->handOnLevelCompleteGO = Child(scene, "Hand");
    tutorial->handOnLevelCompleteGO->SetActive(false);
    tutorial->buyCardTutorialLowBG = Child(scene, "BuyBand");
    tutorial->buyCardTutorialLowBG->SetActive(false);
    scene->SetActive(true);

    db->GetAllOpenedBoxes(boxes);
    // Box and rebus numbers start at 1 but the vectors at 0: box 3 is spawnedBoxes[2] and
    // boxes[2], and its record is asked for as Record(3).
    for (int b = 1; b <= boxes; ++b) {
      GameObject* object = engine::Instantiate("Box", list);
      Box* box = object->GetComponent<Box>();
      box->boxNumber = b;
      box->boxToLoad = boxView;
      container->spawnedBoxes.push_back(box);
      BoxSO asset{"Box_" + std::to_string(b) + "_SO", b, {}};
      for (int k = 1; k <= rebuses; ++k) {
        LevelSO level;
        level.inBoxOrder = k;
        // The number in the answer is the rebus's order, counted from 1, so the rebus at place 1
        // answers to "кот2". "кошка" solves any of them.
        level.rightAnswers = {"кот" + std::to_string(k), "кошка"};
        // The content counts as already received, so opening a rebus needs no download.
        level.cardsReceived = true;
        for (int c = 1; c <= cards; ++c)
          level.cards.push_back(CardSO{"Card_" + std::to_string(c), c, false, {}});
        asset.levelsInBox.push_back(level);
      }
      // The asset is copied into the vector, which may move its elements as it grows. Pointers to
      // an element, such as the one OpenRebus takes, are therefore taken only after BuildScene is
      // done.
      container->boxes.push_back(asset);
    }
  }

  // Opens box `number` and its rebus `place` in the level view.
  void OpenRebus(int number, int place) {
    boxView->currentBox = &container->boxes[static_cast<size_t>(number - 1)];
    levelView->LoadAllLevels(place);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step(1.0 / 60, 1.0 / 60);
  }
  // Rounds to the nearest frame, so a product that lands just under a whole number loses none:
  // 0.65 s is 39 frames even if 0.65 × 60 comes out as 38.999….
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  engine::PlayerPrefs& Prefs() { return *engine_->prefs(); }
  rebus::OpenedBox Record(int box) { return db->GetOpenedBox(box); }
  // The tiles belong to the rebus that is open now, so a test asks for them again after each
  // CloseLevel and OpenRebus.
  std::vector<LevelTileImage*> Tiles() { return levelView->CurrentCards(); }

  rebus::NewModePlayerDatabase* db = nullptr;
  BoxContainer* container = nullptr;
  BoxToLoad* boxView = nullptr;
  GameStateChanger* changer = nullptr;
  LevelToLoad* levelView = nullptr;
  SendAnswer* answer = nullptr;
  CompleteLevel* complete = nullptr;
  HintWindow4Card* hints = nullptr;
  UnlockBox* unlock = nullptr;
  TutorialAI4Card* tutorial = nullptr;
  engine::TextInput* field = nullptr;
  rebus::AdRewardEvents rewards;
  int notEnoughCoins = 0;

 private:
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(BoxPlay, BoxLookFollowsAccessAndProgress) {
  BuildScene(2, 9, 2);
  Box& open = *container->spawnedBoxes[0];
  Box& locked = *container->spawnedBoxes[1];
  auto* look = open.boxSprite;
  look->SetImage(open, true);
  EXPECT_TRUE(look->boxOpened->activeSelf());
  EXPECT_FALSE(look->boxClosed->activeSelf());
  for (auto* chains : look->chainSets) EXPECT_FALSE(chains->activeSelf());
  // All nine rebuses are still unsolved, so the counter reads 9 on a red background.
  EXPECT_EQ(look->levelsCounter->text, "9");
  EXPECT_TRUE(look->levelsCounter->gameObject().activeSelf());
  EXPECT_EQ(look->levelsLeftBackground->color, engine::Color(1, 0, 0, 1));

  locked.boxSprite->SetImage(locked, false);
  EXPECT_TRUE(locked.boxSprite->boxClosed->activeSelf());
  int shown = 0;
  // Each activeSelf adds 0 or 1, so the sum proves that exactly one chain set shows without fixing
  // which one.
  for (auto* chains : locked.boxSprite->chainSets) shown += chains->activeSelf();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(locked.boxSprite->levelsLeftBackground->gameObject().activeSelf());
  // After the change the third set shows and the first does not.
  locked.boxSprite->ChangeChains();
  EXPECT_TRUE(locked.boxSprite->chainSets[2]->activeSelf());
  EXPECT_FALSE(locked.boxSprite->chainSets[0]->activeSelf());

  // Solving everything leaves nothing to count: after the save and a new SetImage the counter
  // gives way to the all-done mark, and the background turns from red to green.
  for (auto& level : container->boxes[0].levelsInBox) level.isCompleted = true;
  db->SaveCurrentBox(container->boxes[0]);
  look->SetImage(open, true);
  EXPECT_TRUE(look->allLevelsDone->activeSelf());
  EXPECT_FALSE(look->levelsCounter->gameObject().activeSelf());
  EXPECT_EQ(look->levelsLeftBackground->color, engine::Color(0, 1, 0, 1));
}

// The price depends on how many cards are still closed: 10 with three closed, 25 with two, 50 with
// one. Starting from 100 coins, the purchases leave 90, 65 and 15.
TEST_F(BoxPlay, CardsOfBox3CostTenThenTwentyFiveThenFifty) {
  BuildScene(3, 9, 4);
  Prefs().SetInt("money", 100);
  OpenRebus(3, 0);
  std::vector<LevelTileImage*> tiles = Tiles();
  ASSERT_EQ(tiles.size(), 4u);
  EXPECT_TRUE(tiles[0]->opened);
  EXPECT_FALSE(tiles[0]->lockIcon->activeSelf());
  for (int i = 1; i < 4; ++i) {
    EXPECT_FALSE(tiles[static_cast<size_t>(i)]->opened);
    EXPECT_TRUE(tiles[static_cast<size_t>(i)]->lockIcon->activeSelf());
    EXPECT_TRUE(tiles[static_cast<size_t>(i)]->lockButton->activeSelf());
    EXPECT_EQ(tiles[static_cast<size_t>(i)]->coinText->text, "10");
  }
  EXPECT_EQ(tiles[1]->gameObject().name(), "Card_2");
  // The third card is bought before the second to show that the price follows the number of closed
  // cards and not the card's position.
  tiles[2]->BuyLock();
  EXPECT_EQ(Prefs().GetInt("money"), 90);
  EXPECT_TRUE(tiles[2]->opened);
  // The cards left closed get their new price right after the purchase, without the rebus being
  // reopened.
  EXPECT_EQ(tiles[1]->coinText->text, "25");
  tiles[1]->BuyLock();
  EXPECT_EQ(Prefs().GetInt("money"), 65);
  EXPECT_EQ(tiles[3]->coinText->text, "50");
  tiles[3]->BuyLock();  // 50 of 65
  EXPECT_EQ(Prefs().GetInt("money"), 15);
  // The record is a copy, so it is read only after the last purchase.
  const rebus::OpenedBox record = Record(3);
  ASSERT_EQ(record.rebuses[0].cards.size(), 4u);
  for (const auto& card : record.rebuses[0].cards) EXPECT_TRUE(card.bought) << card.number;
  // Purchases belong to one rebus: the same card of the next rebus is still closed in the record.
  EXPECT_FALSE(record.rebuses[1].cards[1].bought);

  // Reopened later: bought cards stay open; a card with too few coins costs nothing.
  levelView->CloseLevel();
  OpenRebus(3, 1);
  tiles = Tiles();
  EXPECT_FALSE(tiles[1]->opened);
  // One coin short of the 10 that a card costs while three are closed.
  Prefs().SetInt("money", 9);
  tiles[1]->BuyLock();
  EXPECT_FALSE(tiles[1]->opened);
  EXPECT_EQ(Prefs().GetInt("money"), 9);
  levelView->CloseLevel();
  // The first rebus is built anew here, so its open cards come from the stored purchases and not
  // from the tiles used above.
  OpenRebus(3, 0);
  for (auto* tile : Tiles()) EXPECT_TRUE(tile->opened);
}

// In box 2 a closed card is usually free. At place 4 the first two cards are open and the other
// two are free; at place 7 only the first is open, the second is free and the fourth has a real
// price.
TEST_F(BoxPlay, Box2OpensOrFreesItsCardsByPlace) {
  BuildScene(2, 9, 4);
  OpenRebus(2, 4);
  std::vector<LevelTileImage*> tiles = Tiles();
  EXPECT_TRUE(tiles[1]->opened);
  for (int i : {2, 3}) {
    EXPECT_FALSE(tiles[static_cast<size_t>(i)]->opened);
    EXPECT_TRUE(tiles[static_cast<size_t>(i)]->freePriceText->activeSelf());
    EXPECT_FALSE(tiles[static_cast<size_t>(i)]->coinIcon->activeSelf());
    EXPECT_EQ(tiles[static_cast<size_t>(i)]->lockPrice, 0);
  }
  tiles[3]->BuyLock();  // free: opens with no coins at all
  EXPECT_TRUE(tiles[3]->opened);
  levelView->CloseLevel();
  OpenRebus(2, 7);
  tiles = Tiles();
  EXPECT_TRUE(tiles[1]->freePriceText->activeSelf());
  EXPECT_EQ(tiles[3]->lockPrice, 75);  // the fourth card keeps the template's price
}

TEST_F(BoxPlay, AFirstSolvePaysTenCoinsOnceAndAResolvePaysNothing) {
  BuildScene(3, 9, 2);
  std::vector<std::pair<int, bool>> guessed;
  answer->OnLevelGuessed.Subscribe([&](int box, bool reward) { guessed.push_back({box, reward}); });
  Frames(1);  // CompleteLevel subscribes when it starts
  OpenRebus(3, 1);
  // The place is 1, so the second rebus's answer is needed; the capital letter shows that case is
  // ignored.
  field->SetText("Кот2");
  answer->VerifyInput();
  answer->VerifyInput();  // pressed again while the solve plays
  // The balance is 10 and not 20, so the second press was ignored while the first solve was still
  // playing.
  EXPECT_EQ(Prefs().GetInt("money"), 10);
  EXPECT_TRUE(Record(3).rebuses[1].completed);  // stored with its prize
  Seconds(0.65);
  // Prize and record are stored at once, but listeners hear of the solve only between 0.65 and
  // 0.75 s later, once its animation is over. Quitting during the animation therefore loses
  // nothing.
  EXPECT_TRUE(guessed.empty());
  Seconds(0.1);
  ASSERT_EQ(guessed.size(), 1u);
  EXPECT_EQ(guessed[0], std::make_pair(3, true));
  EXPECT_TRUE(complete->levelCompleteWindow->activeSelf());
  EXPECT_TRUE(complete->canGiveReward);
  EXPECT_EQ(db->GetLastOpenedBox(), 3);
  EXPECT_EQ(Prefs().GetInt("lvlCompleteCounter"), 1);

  // The complete window is closed before the rebus is reopened, so the second solve starts from a
  // normal view.
  complete->WindowClosed();
  levelView->CloseLevel();
  OpenRebus(3, 1);
  field->SetText("кошка");
  answer->VerifyInput();
  // A rebus solved before is announced without a single frame passing, and with false for the
  // reward, so the balance stays at 10.
  ASSERT_EQ(guessed.size(), 2u);
  EXPECT_EQ(guessed[1], std::make_pair(3, false));
  EXPECT_EQ(Prefs().GetInt("money"), 10);
}

TEST_F(BoxPlay, WrongAnswersCountThenOpenTheHintTutorialOrShowANearMiss) {
  BuildScene(3, 9, 2);
  OpenRebus(3, 0);
  field->SetText("кот");  // one letter short of "кот1": a near miss
  answer->VerifyInput();
  Frames(2);
  EXPECT_TRUE(answer->almostGuessedGO->activeSelf());
  Seconds(1.1);
  // The near-miss note takes itself away about a second after it appears.
  EXPECT_FALSE(answer->almostGuessedGO->activeSelf());
  field->SetText("");
  answer->VerifyInput();  // an empty answer is a wrong one
  field->SetText("собака");
  answer->VerifyInput();
  // Every failed check counts, the near miss and the empty answer included: "кот", "" and "собака"
  // make three.
  EXPECT_EQ(container->boxes[2].levelsInBox[0].mistakesDone, 3);
  EXPECT_FALSE(tutorial->hintTutorialOpened);
  // The third mistake opens the hint tutorial after a short delay, which is why it is still closed
  // right after the check and open 0.15 s later.
  Seconds(0.15);
  EXPECT_TRUE(tutorial->hintTutorialOpened);
  EXPECT_EQ(Prefs().GetInt("money"), 0);
  // Opening the hint window closes it for good.
  hints->ShowHintWindow();
  EXPECT_TRUE(db->GetHintTutorialOpened());
}

TEST_F(BoxPlay, HintsUseFreeCountersThenCoins) {
  BuildScene(3, 9, 2);
  OpenRebus(3, 2);
  EXPECT_EQ(hints->BuyHint(2), HintPayment::Free);
  // Hint 2 types the first letter of the answer into the field: "к" of "кот3".
  EXPECT_EQ(field->text(), "к");
  EXPECT_EQ(db->hintStatus.hint2, 2);
  // The counter is read back from the preferences too, because a free hint kept only in memory
  // would return after a restart.
  rebus::HintStatus stored;
  ASSERT_TRUE(platform::ReadRecord(Prefs().GetString("freeHints"), stored));
  EXPECT_EQ(stored.hint2, 2);
  EXPECT_TRUE(Record(3).rebuses[2].hint2Bought);
  EXPECT_EQ(hints->BuyHint(3), HintPayment::Free);
  EXPECT_TRUE(hints->hint3GO->activeSelf());
  // "кот3" has four characters. The digit counts as a letter here, and each Cyrillic letter counts
  // once although it takes two bytes in UTF-8.
  EXPECT_EQ(hints->hint3GO->GetComponent<engine::TextMesh>()->text,
            "у этого ребуса ответ состоит из  4  букв");

  // With the free counters at zero the hints below have to be paid for in coins.
  db->hintStatus = {0, 0, 0};
  Prefs().SetInt("money", 99);
  EXPECT_EQ(hints->BuyHint(2), HintPayment::NotEnoughCoins);
  EXPECT_EQ(notEnoughCoins, 1);
  // A refused hint takes no coins: all 99 are still there.
  EXPECT_EQ(Prefs().GetInt("money"), 99);
  // Exactly the price of hint 1, so the balance falls to 0 and the 10 coins seen later can only be
  // the solve's prize.
  Prefs().SetInt("money", 350);
  EXPECT_EQ(hints->BuyHint(1), HintPayment::Coins);
  EXPECT_EQ(Prefs().GetInt("money"), 0);
  EXPECT_EQ(field->text(), "кот3");
  Seconds(0.25);  // the check runs 0.2 s later and solves the rebus
  EXPECT_EQ(Prefs().GetInt("money"), 10);
  EXPECT_TRUE(Record(3).rebuses[2].completed);
  EXPECT_FALSE(Record(3).rebuses[2].hint2Bought);  // the whole word clears the rebus's hints
}

TEST_F(BoxPlay, FourVideosUnlockTheFirstLockedBox) {
  BuildScene(5, 9, 2);
  // Boxes 1 and 2 are accessible and 3 to 5 locked, so the first locked box is the one at index 2.
  for (int b = 0; b < 5; ++b) container->spawnedBoxes[static_cast<size_t>(b)]->accessible = b < 2;
  Frames(1);
  // The last box is tapped, yet the videos go to the first locked one. The target is kept as an
  // index from 0, so box 5 is stored as 4.
  unlock->ClickedLockedBox(5);
  EXPECT_TRUE(unlock->opened);
  EXPECT_EQ(unlock->targetBox, 4);
  // Three of the four videos needed: they are counted, but nothing opens yet.
  for (int i = 0; i < 3; ++i) rebus::RaiseRewardEvent(rewards, "DoubleWin");
  EXPECT_EQ(unlock->adsWatched, 3);
  EXPECT_FALSE(container->spawnedBoxes[2]->accessible);
  rebus::RaiseRewardEvent(rewards, "DoubleWin");
  // The fourth video opens box 3 and sets the counter back to 0 for the next box. The tapped box 5
  // stays locked.
  EXPECT_EQ(unlock->adsWatched, 0);
  EXPECT_TRUE(container->spawnedBoxes[2]->accessible);
  EXPECT_FALSE(container->spawnedBoxes[4]->accessible);
  EXPECT_TRUE(db->CheckIfSavedBoxExists(3));
  // The box is usable at once, but its pop-up comes up only about two seconds after the last
  // video, between 1.9 and 2.1 s.
  Seconds(1.9);
  EXPECT_FALSE(unlock->newBoxUnlockedPopUp->activeSelf());
  Seconds(0.2);
  EXPECT_TRUE(unlock->newBoxUnlockedPopUp->activeSelf());
  int displayed = 0;
  // Subscribed before the tap, so the single announcement that follows it cannot be missed.
  unlock->OnPopUpBoxUnlockedDisplayed.Subscribe([&] { ++displayed; });
  unlock->PopUpClicked();
  Seconds(1.5);
  EXPECT_EQ(displayed, 1);
  EXPECT_FALSE(unlock->newBoxUnlockedPopUp->activeSelf());
  // The animation flag is kept by index from 0, so box 3 is entry 2; 1 means its animation was
  // seen. The -1 below says that no unlocked box is waiting to be shown.
  EXPECT_EQ(db->GetAnimationWasShown(2), 1);
  EXPECT_EQ(unlock->unlockedBox, -1);
  EXPECT_FALSE(unlock->opened);
}

TEST_F(BoxPlay, CompletingABoxUnlocksTheNextOnce) {
  BuildScene(3, 2, 2);
  container->spawnedBoxes[0]->accessible = true;
  OpenRebus(1, 0);
  for (auto& level : container->boxes[0].levelsInBox) level.isCompleted = true;
  db->SaveCurrentBox(container->boxes[0]);
  // Place 1 is the last of the two rebuses, so there is no next one to move to, and the finished
  // box unlocks its successor instead.
  levelView->SetCurrentSwipedLevel(1);
  levelView->MoveToNextRebusInBox();
  // 0 marks an animation still to be seen for box 2, at index 1. The entry itself records that the
  // box was unlocked, and this is what keeps a second completion from unlocking another box.
  EXPECT_EQ(db->GetAnimationWasShown(1), 0);
  EXPECT_TRUE(container->spawnedBoxes[1]->accessible);
  EXPECT_TRUE(db->CheckIfSavedBoxExists(2));
  EXPECT_FALSE(container->spawnedBoxes[2]->accessible);
  // The pop-up needs time to appear before it is tapped; the second after the tap lets it close
  // and the flag turn to 1.
  Seconds(0.6);
  unlock->PopUpClicked();
  Seconds(1);
  EXPECT_EQ(db->GetAnimationWasShown(1), 1);

  // Completed again: the key exists, so nothing is unlocked any more.
  levelView->MoveToNextRebusInBox();
  EXPECT_FALSE(container->spawnedBoxes[2]->accessible);

  // Quitting before the pop-up was tapped counts the animation as shown.
  db->SetAnimationWasShown(2, 0);
  UnlockBox::SetAllAnimationsShown(*db, 9);
  EXPECT_EQ(db->GetAnimationWasShown(2), 1);
  EXPECT_EQ(db->GetFirstTutorialOpened(), 2);
}

TEST_F(BoxPlay, TutorialStatesMoveForwardOnly) {
  BuildScene(2, 9, 4);
  // Opening the very first rebus moves the first-start state from 0 to 1. It reaches 2 only
  // through FinishLevelComplete further down, not when the band is closed.
  OpenRebus(1, 0);  // the first rebus opens the first-start band
  EXPECT_EQ(db->GetFirstTutorialOpened(), 1);
  EXPECT_TRUE(tutorial->tutorialOpened);
  Seconds(0.8);
  tutorial->CloseFirstStartLowTutorial();
  Seconds(0.4);
  EXPECT_FALSE(tutorial->tutorialOpened);
  complete->FinishLevelComplete();  // after the first solve, not the box's last rebus
  EXPECT_EQ(db->GetFirstTutorialOpened(), 2);
  // The pointing hand comes up shortly after the call and goes by itself after about a second.
  Frames(2);
  EXPECT_TRUE(tutorial->handOnLevelCompleteGO->activeSelf());
  Seconds(1.05);
  EXPECT_FALSE(tutorial->handOnLevelCompleteGO->activeSelf());
  levelView->CloseLevel();

  // Box 2 from its seventh rebus: the card-buying band; tapping a lock closes it, then buys.
  OpenRebus(2, 6);
  EXPECT_EQ(db->GetBuyCardTutorialOpened(), 1);
  EXPECT_TRUE(tutorial->buyCardTutorialLowBG->activeSelf());
  Prefs().SetInt("money", 100);
  // The first tap is spent on the band: state 2 is stored at once, while the card is still closed.
  // The purchase follows within 0.35 s and costs the fourth card's template price, 100 − 75 = 25.
  Tiles()[3]->BuyLock();
  EXPECT_EQ(db->GetBuyCardTutorialOpened(), 2);
  EXPECT_FALSE(Tiles()[3]->opened);
  Seconds(0.35);
  EXPECT_TRUE(Tiles()[3]->opened);
  EXPECT_EQ(Prefs().GetInt("money"), 25);
  EXPECT_FALSE(tutorial->buyCardTutorialLowBG->activeSelf());

  // The fortune-wheel pointer waits for the wheel: without its overlay nothing opens.
  tutorial->TryToOpenFortuneTutorial();
  EXPECT_EQ(db->GetFortuneTutorialOpened(), 0);
  bool overlay = false;
  tutorial->fortuneOverlay = [&](bool on) { overlay = on; };
  tutorial->TryToOpenFortuneTutorial();
  EXPECT_TRUE(overlay);
  EXPECT_EQ(db->GetFortuneTutorialOpened(), 1);
  tutorial->CloseFortuneTutorial();
  EXPECT_FALSE(overlay);
  EXPECT_EQ(db->GetFortuneTutorialOpened(), 2);
  // State 2 is final, so a further try leaves the overlay off.
  tutorial->TryToOpenFortuneTutorial();
  EXPECT_FALSE(overlay);
}

}  // namespace
