/*
 * Builds and runs the view of one box's rebuses. LoadAllLevels merges the stored record into the
 * box data, creates a page per rebus with its card tiles and ends in FinishOpening, directly or
 * after a transition. From then on SetCurrentSwipedLevel switches the rebus in front, and
 * MoveToNextRebusInBox picks what follows a solve. currentLevel, currentLevelIndex, rightAnswer
 * and the three hint flags describe the rebus in front and must change together. CloseLevel
 * destroys the pages and has to run before another box is loaded, since loading only appends to
 * the lists.
 */
#include "box_mode/level_to_load.h"

#include <fmt/format.h>

#include "box_mode/box.h"
#include "box_mode/box_container.h"
#include "box_mode/box_rules.h"
#include "box_mode/box_scene_calls.h"
#include "box_mode/box_sprite.h"
#include "box_mode/box_to_load.h"
#include "box_mode/game_state_changer.h"
#include "box_mode/hint_window_4card.h"
#include "box_mode/level_tile_image.h"
#include "box_mode/snap_level_in_box.h"
#include "box_mode/unlock_box.h"
#include "core/new_mode_player_database.h"
#include "engine/box_collider.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/scroll_rect.h"
#include "engine/templates.h"
#include "engine/text_input.h"
#include "services/ads_port.h"

namespace PictavoNewModeUserPlaymode {

rebus::NewModePlayerDatabase* LevelToLoad::Database() {
  if (!playerDB) playerDB = engine::FindObjectOfType<rebus::NewModePlayerDatabase>(true);
  return playerDB;
}

BoxSO* LevelToLoad::OpenBox() const {
  return loadedBox ? loadedBox->currentBox : nullptr;
}

// The tiles keep the order in which they were loaded, which is card order; SetCardPrices matches
// prices to tiles by position.
std::vector<LevelTileImage*> LevelToLoad::CurrentCards() const {
  std::vector<LevelTileImage*> cards;
  for (LevelTileImage* tile : loadedCards)
    if (tile && tile->levelNumber == currentLevelIndex) cards.push_back(tile);
  return cards;
}

void LevelToLoad::LoadAllLevels(int chosenLevel) {
  BoxSO* box = OpenBox();
  rebus::NewModePlayerDatabase* db = Database();
  // A bad index or a missing box or database returns before any state is touched, so the view
  // stays as it was.
  if (!box || !db || chosenLevel < 0 || chosenLevel >= static_cast<int>(box->levelsInBox.size())) return;
  isBeingOpened = true;
  currentLevelIndex = chosenLevel;
  // Points into the box's own vector, so levelsInBox must not be resized while a level is open.
  currentLevel = &box->levelsInBox[static_cast<size_t>(chosenLevel)];
  rightAnswer = currentLevel->rightAnswers;
  db->GetHintStatus();
  levelsNumber = static_cast<int>(box->levelsInBox.size());
  const rebus::OpenedBox record = db->GetOpenedBox(box->boxNumber);

  for (int p = 0; p < levelsNumber; ++p) {
    LevelSO& rebus = box->levelsInBox[static_cast<size_t>(p)];
    engine::GameObject* page = engine::Instantiate(pageTemplate, content);
    if (!page) break;
    page->SetName(fmt::format("Full_Level_{0}", p + 1));
    page->transform().SetLocalPosition({static_cast<float>(p) * pageWidth, 0, 0});
    OpenedLevel* opened = page->GetComponent<OpenedLevel>();
    if (!opened) opened = page->AddComponent<OpenedLevel>();
    opened->containedLevel = p;
    loadedLevels.push_back(opened);
    // The record can hold fewer rebuses than the box. For those beyond its end stored is null, the
    // flags already in the box data are kept and the cards count as not bought.
    const rebus::Rebuses* stored =
        p < static_cast<int>(record.rebuses.size()) ? &record.rebuses[static_cast<size_t>(p)] : nullptr;
    if (stored) {
      rebus.isCompleted = stored->completed;
      rebus.hint1Bought = stored->hint1Bought;
      rebus.hint2Bought = stored->hint2Bought;
      rebus.hint3Bought = stored->hint3Bought;
    }
    std::vector<LevelTileImage*> pageCards;
    for (size_t i = 0; i < rebus.cards.size(); ++i) {
      engine::GameObject* object = engine::Instantiate(cardTemplate, page);
      if (!object) break;
      LevelTileImage* tile = object->GetComponent<LevelTileImage>();
      if (!tile) tile = object->AddComponent<LevelTileImage>();
      tile->cardNumber = static_cast<int>(i);
      tile->levelNumber = p;
      tile->levelToLoad = this;
      // A completed rebus gets no lock button, even on a card whose lock is still drawn.
      ShowObject(tile->lockButton, !rebus.isCompleted);
      if (tile->lockIcon) {
        engine::Vec3 at = tile->lockIcon->transform().localPosition();
        tile->lockIcon->transform().SetLocalPosition({at.x, at.y, -9.5f});
      }
      const bool bought = stored && i < stored->cards.size() && stored->cards[i].bought;
      if (stored && i < stored->cards.size()) rebus.cards[i].bought = bought;
      // Being open is not the same as being bought: IsCardOpen also weighs the box, the rebus and
      // the card's place.
      tile->opened = IsCardOpen(box->boxNumber, p, static_cast<int>(i), bought);
      tile->ShowLock(!tile->opened);
      object->SetName(fmt::format("Card_{0}", i + 1));
      if (tile->picture) ShowBoxSprite(*tile->picture, rebus.cards[i].cardSprite);
      loadedCards.push_back(tile);
      pageCards.push_back(tile);
    }
    // Pricing waits until the whole page is built, because CardPrices needs the opened state of
    // all its tiles.
    SetCardPrices(pageCards, p);
    SetLockColor(pageCards);
    if (stored && stored->completed) {
      ShowObject(opened->skrepka, true);
      ShowObject(opened->paper, true);
    }
  }
  // Copied after the loop, since the loop is what brings the stored hint flags into currentLevel.
  hint1Bought = currentLevel->hint1Bought;
  hint2Bought = currentLevel->hint2Bought;
  hint3Bought = currentLevel->hint3Bought;
  // The pages lie pageWidth apart; the content starts with the first page in front, then moves to the
  // chosen one.
  if (levelSnap) {
    // The list is filled before ContentXFor is asked for the chosen page's position further down.
    levelSnap->levels.clear();
    for (OpenedLevel* page : loadedLevels) levelSnap->levels.push_back(&page->transform());
  }
  if (scroll && content) {
    content->transform().SetLocalPosition({0, 0, content->transform().localPosition().z});
    // A hair longer than the pages need, so the last page lies inside the range and the area never springs
    // back from it (which would snap the pages again).
    constexpr float kSlack = 0.05f;
    // The first page already fills the viewport, so only the others add a page width: five pages
    // give 4 * pageWidth plus the viewport and the slack. Without levelSnap, choosing index 2 then
    // puts the content at -2 * pageWidth.
    scroll->SetContent(&content->transform(),
                       {static_cast<float>(levelsNumber - 1) * pageWidth + scroll->viewportSize.x + kSlack,
                        scroll->viewportSize.y});
    if (auto* collider = scroll->GetComponent<engine::BoxCollider>()) collider->SetEnabled(true);
    const float x =
        levelSnap ? levelSnap->ContentXFor(chosenLevel) : static_cast<float>(chosenLevel) * -pageWidth;
    content->transform().SetLocalPosition({x, 0, content->transform().localPosition().z});
  }
  if (levelSnap) levelSnap->SetEnabled(true);
  if (gameStateChanger) gameStateChanger->OpenLevel();
  if (textInputArea) textInputArea->gameObject().SetActive(true);
  // Scrolling stays off until FinishOpening. A supplied openingTransition therefore has to lead
  // there itself, or the opening events are not sent and the hints are not shown.
  BlockScroll();
  if (openingTransition) {
    openingTransition(chosenLevel);
  } else {
    FinishOpening();
  }
}

void LevelToLoad::FinishOpening() {
  isBeingOpened = false;
  UnblockScroll();
  OnFirstLevelOpened.Invoke();
  // The index is -1 after CloseLevel, so a transition that ends after the level was closed shows
  // no hints. The events are still sent, the last one with -1.
  if (currentLevelIndex >= 0) {
    SetHintsBought(currentLevelIndex);
    ShowHintsOfCurrentRebus();
  }
  OnLevelOpenedFromLVLSelector.Invoke(currentLevelIndex);
}

// Hint 2 writes into the answer field, so that field must be cleared before this call and not
// after it. Hint 3's state is passed on either way, which also hides the display left from the
// previous rebus. Hint 1 is not shown again here.
void LevelToLoad::ShowHintsOfCurrentRebus() {
  if (!hintWindow || !currentLevel) return;
  hintWindow->SetHintButtonsState();
  if (hint2Bought) hintWindow->SetFirstLetter();
  hintWindow->ActivateHint3(hint3Bought);
}

void LevelToLoad::BlockScroll() {
  if (scroll) {
    scroll->StopMovement();
    scroll->SetEnabled(false);
  }
}

void LevelToLoad::UnblockScroll() {
  if (scroll) scroll->SetEnabled(true);
}

// The page in front changed, by a swipe or by MoveToNextRebusInBox. An index outside the box is
// ignored and the old rebus stays current.
void LevelToLoad::SetCurrentSwipedLevel(int snappedLevel) {
  BoxSO* box = OpenBox();
  if (!box || snappedLevel < 0 || snappedLevel >= static_cast<int>(box->levelsInBox.size())) return;
  currentLevelIndex = snappedLevel;
  currentLevel = &box->levelsInBox[static_cast<size_t>(snappedLevel)];
  rightAnswer = currentLevel->rightAnswers;
  if (textInputArea) textInputArea->SetText("");
  // Reset first, so that if SetHintsBought returns early, for want of a database, the previous
  // rebus's hints are not carried over.
  hint1Bought = hint2Bought = hint3Bought = false;
  SetHintsBought(snappedLevel);
  ShowHintsOfCurrentRebus();
  isBeingOpened = false;
}

// Refreshes the box data from the stored record. The view's own flags follow only when the rebus
// is the one in front, and a rebus beyond the end of the record keeps the flags it has.
void LevelToLoad::SetHintsBought(int rebusNumber) {
  BoxSO* box = OpenBox();
  rebus::NewModePlayerDatabase* db = Database();
  if (!box || !db || rebusNumber < 0 || rebusNumber >= static_cast<int>(box->levelsInBox.size())) return;
  const rebus::OpenedBox record = db->GetOpenedBox(box->boxNumber);
  LevelSO& rebus = box->levelsInBox[static_cast<size_t>(rebusNumber)];
  if (rebusNumber < static_cast<int>(record.rebuses.size())) {
    const rebus::Rebuses& stored = record.rebuses[static_cast<size_t>(rebusNumber)];
    rebus.hint1Bought = stored.hint1Bought;
    rebus.hint2Bought = stored.hint2Bought;
    rebus.hint3Bought = stored.hint3Bought;
  }
  if (rebusNumber == currentLevelIndex) {
    hint1Bought = rebus.hint1Bought;
    hint2Bought = rebus.hint2Bought;
    hint3Bought = rebus.hint3Bought;
  }
}

// Sets the flag in the box data and in the view together, so the two cannot differ. Nothing is
// stored here, so a caller that wants the purchase kept must save it. Numbers other than 1 to 3
// are ignored.
void LevelToLoad::SetHintBoughtToSO(int hintNumber, bool bought) {
  if (!currentLevel) return;
  switch (hintNumber) {
    case 1:
      currentLevel->hint1Bought = hint1Bought = bought;
      break;
    case 2:
      currentLevel->hint2Bought = hint2Bought = bought;
      break;
    case 3:
      currentLevel->hint3Bought = hint3Bought = bought;
      break;
    default:
      break;
  }
}

// The tiles must all belong to the given rebus and be in card order, because prices[i] is applied
// to cards[i]. An entry without set leaves its tile's price and display untouched.
void LevelToLoad::SetCardPrices(const std::vector<LevelTileImage*>& cards, int processingLevelNumber) {
  BoxSO* box = OpenBox();
  if (!box) return;
  std::vector<bool> opened;
  for (LevelTileImage* tile : cards) opened.push_back(tile->opened);
  const std::vector<CardPrice> prices = CardPrices(box->boxNumber, processingLevelNumber, opened);
  for (size_t i = 0; i < cards.size(); ++i) {
    if (!prices[i].set) continue;
    if (prices[i].free) {
      cards[i]->SetFreePrice();
    } else {
      cards[i]->lockPrice = prices[i].lockPrice;
      cards[i]->UpdatePriceText();
    }
  }
}

void LevelToLoad::SetLockColor(const std::vector<LevelTileImage*>& cards) {
  BoxSO* box = OpenBox();
  if (!box) return;
  for (LevelTileImage* tile : cards) tile->SetColor(box->boxNumber <= 3);
}

// Reads the stored record, not the flags in the box data, so a solve counts only once it has been
// saved. Without a box or database the answer is false.
bool LevelToLoad::CheckIfAllLevelsFinished() {
  BoxSO* box = OpenBox();
  rebus::NewModePlayerDatabase* db = Database();
  return box && db && IsFullyCompleted(db->GetOpenedBox(box->boxNumber));
}

// Box numbers start at 1 and the list at 0, so box 3 sits at index 2 and its number, 3, is the
// index of box 4. After the last box, or when the container is missing, the answer is true, so
// nothing is left to wait for.
bool LevelToLoad::CheckIfNextBoxIsOpened() {
  BoxSO* box = OpenBox();
  BoxContainer* container = engine::FindObjectOfType<BoxContainer>(true);
  if (!box || !container) return true;
  const size_t next = static_cast<size_t>(box->boxNumber);  // index of the box after it
  if (next >= container->spawnedBoxes.size()) return true;
  return container->spawnedBoxes[next]->accessible;
}

void LevelToLoad::MoveToNextRebusInBox() {
  BoxSO* box = OpenBox();
  rebus::NewModePlayerDatabase* db = Database();
  if (!box || !db || !currentLevel) return;
  if (onMoveToNext) onMoveToNext();
  if (box->boxNumber >= 3 && ads) ads->DisplayBanner();
  if (showMarksRow) showMarksRow(true);
  if (textInputArea) {
    textInputArea->gameObject().SetActive(true);
    textInputArea->SetText("");
  }
  // inBoxOrder serves directly as the index of the following rebus. In a box of five, order 4
  // leads to index 4, the last page, while order 5 fails the check against levelsNumber and leaves
  // the level.
  const int next = currentLevel->inBoxOrder;
  const bool allDone = CheckIfAllLevelsFinished();
  // This comes before the move to the next page, so finishing the box from a middle page also
  // starts the unlocking. Once the stored value is no longer -1, solving again in a finished box
  // moves on as usual.
  if (allDone && db->GetAnimationWasShown(box->boxNumber) == -1) {
    if (unlockBox) unlockBox->UnblockNewBox(box->boxNumber);
    if (showInputButtons) showInputButtons(true);
    return;
  }
  if (next < levelsNumber) {
    isBeingOpened = true;
    UnblockScroll();
    // With snapToLevel set, the switch of the current rebus is left to the snap; otherwise it is
    // made at once, and that also clears isBeingOpened.
    if (snapToLevel) {
      snapToLevel(next, 0.5f);
    } else {
      SetCurrentSwipedLevel(next);
    }
    return;
  }
  // Asked before GoBack, so the answer rests on the box that is still open here. The second GoBack
  // below runs only when the whole box is done and the next one is already accessible.
  const bool nextOpen = CheckIfNextBoxIsOpened();
  if (gameStateChanger) gameStateChanger->GoBack();
  if (showInputButtons) showInputButtons(true);
  UnblockScroll();
  if (allDone && nextOpen && gameStateChanger) gameStateChanger->GoBack();
}

// The snap list goes first because it points at the pages' transforms, which are about to be
// destroyed. The tiles are children of those pages, so loadedCards is emptied with them.
void LevelToLoad::CloseLevel() {
  if (rebus::NewModePlayerDatabase* db = Database()) db->SetHintStatus();
  if (levelSnap) {
    levelSnap->levels.clear();
    levelSnap->SetEnabled(false);
  }
  if (hintWindow) hintWindow->CloseHint3();
  if (scroll)
    if (auto* collider = scroll->GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
  if (textInputArea) {
    textInputArea->SetText("");
    textInputArea->gameObject().SetActive(false);
  }
  for (OpenedLevel* page : loadedLevels)
    if (page) engine::Destroy(&page->gameObject());
  loadedLevels.clear();
  loadedCards.clear();
  hint1Bought = hint2Bought = hint3Bought = false;
  rightAnswer.clear();
  currentLevel = nullptr;
  // Together with the null currentLevel, -1 marks that no rebus is open; FinishOpening and the
  // hint methods test for these.
  currentLevelIndex = -1;
}

}  // namespace PictavoNewModeUserPlaymode
