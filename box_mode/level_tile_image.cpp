/*
 * Handles one card's lock: its price display and its purchase. BuyLock checks the tutorial and the
 * balance, then Unlock takes the coins, marks the card in the box data, saves it and has the level
 * view reprice the rebus's cards. Prices come from LevelToLoad::SetCardPrices, through lockPrice
 * with UpdatePriceText or through SetFreePrice.
 */
#include "box_mode/level_tile_image.h"

#include <string>

#include "box_mode/box_rules.h"
#include "box_mode/box_scene_calls.h"
#include "box_mode/level_to_load.h"
#include "box_mode/tutorial_ai_4card.h"
#include "core/new_mode_player_database.h"
#include "core/wallet.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "platform/log.h"

namespace PictavoNewModeUserPlaymode {

void LevelTileImage::ShowLock(bool locked) {
  ShowObject(lockIcon, locked);
}

void LevelTileImage::BuyLock() {
  auto* db = engine::FindObjectOfType<rebus::NewModePlayerDatabase>(true);
  TutorialAI4Card* tutorial = levelToLoad ? levelToLoad->tutorial : nullptr;
  if (db && tutorial && db->GetBuyCardTutorialOpened() == 1) {
    StartTask(BuyAfterTutorial());
    return;
  }
  if (opened) return;
  platform::Log("trying to buy");
  if (rebus::wallet::Balance(BoxPrefs()) < lockPrice) return;
  Unlock();
  if (opened) platform::Log("bought");
}

// Calls BuyLock again after the wait, so the balance is checked afresh. The purchase goes ahead
// only if the stored tutorial state is no longer 1 by then.
engine::Task LevelTileImage::BuyAfterTutorial() {
  TutorialAI4Card* tutorial = levelToLoad->tutorial;
  tutorial->CloseHintBuyCard();
  co_await engine::WaitSeconds(tutorial->tutorialAppearingSpeed);
  BuyLock();
}

void LevelTileImage::Unlock() {
  auto* db = engine::FindObjectOfType<rebus::NewModePlayerDatabase>(true);
  BoxSO* box = levelToLoad ? levelToLoad->OpenBox() : nullptr;
  LevelSO* rebus = levelToLoad ? levelToLoad->currentLevel : nullptr;
  // Everything is checked before TrySpend, so no coins are taken for a card that cannot be
  // recorded. The range check also proves that cards is not empty, which the write to cards[0]
  // needs.
  if (!db || !box || !rebus || cardNumber < 0 || cardNumber >= static_cast<int>(rebus->cards.size())) return;
  if (!rebus::wallet::TrySpend(BoxPrefs(), lockPrice)) return;
  opened = true;
  platform::Log("unlocking card");
  ShowLock(false);
  // Stored data is read before the flags are set, so it cannot overwrite the new purchase; the
  // save follows both.
  db->SetSODataFromPreferences(*box);
  db->SetRebusDataFromPreferences(*box, *rebus);
  rebus->cards[0].bought = true;
  rebus->cards[static_cast<size_t>(cardNumber)].bought = true;
  db->SaveCurrentBox(*box);
  RefreshCoinCounters();
  UpdateExistingPricesForCardsLeft(*levelToLoad);
}

void LevelTileImage::UpdatePriceText() {
  if (coinText) {
    coinText->text = std::to_string(lockPrice);
    coinText->gameObject().SetActive(true);
  }
  ShowObject(coinIcon, true);
  ShowObject(freePriceText, false);
}

void LevelTileImage::SetFreePrice() {
  lockPrice = 0;
  if (coinText) coinText->gameObject().SetActive(false);
  ShowObject(coinIcon, false);
  ShowObject(freePriceText, true);
}

void LevelTileImage::SetColor(bool visible) {
  if (lockBackground) lockBackground->color = LockColor(visible ? 1 : 4);
}

void LevelTileImage::UpdateExistingPricesForCardsLeft(LevelToLoad& levelView) {
  levelView.SetCardPrices(levelView.CurrentCards(), levelView.currentLevelIndex);
}

}  // namespace PictavoNewModeUserPlaymode
