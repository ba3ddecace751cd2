/*
 * Turns a solved level into stored progress and the level-complete window. The event from
 * SendAnswer leads to GetCompletedLevelNumber, which saves, locks the answer buttons and opens the
 * window; the later steps run as the window closes, ending in WindowClosed, which moves the view
 * on. The flag canGiveReward carries the prize decision from the solve until then.
 */
#include "box_mode/complete_level.h"

#include "box_mode/box_scene_calls.h"
#include "box_mode/level_to_load.h"
#include "box_mode/send_answer.h"
#include "box_mode/tutorial_ai_4card.h"
#include "core/new_mode_player_database.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/text_input.h"
#include "platform/log.h"
#include "services/ads_port.h"

namespace PictavoNewModeUserPlaymode {

void CompleteLevel::Start() {
  if (sendAnswer)
    guessedSubscription_ = sendAnswer->OnLevelGuessed.Subscribe(
        [this](int box, bool reward) { GetCompletedLevelNumber(box, reward); });
}

void CompleteLevel::OnDestroy() {
  if (sendAnswer) sendAnswer->OnLevelGuessed.Unsubscribe(guessedSubscription_);
}

// Looks the database up on first need, inactive objects included, and keeps it. The result can
// still be null, so callers check it.
rebus::NewModePlayerDatabase* CompleteLevel::Database() {
  if (!playerDB) playerDB = engine::FindObjectOfType<rebus::NewModePlayerDatabase>(true);
  return playerDB;
}

void CompleteLevel::GetCompletedLevelNumber(int levelNumber, bool canAddReward) {
  rebus::NewModePlayerDatabase* db = Database();
  BoxSO* box = levelToLoad ? levelToLoad->OpenBox() : nullptr;
  if (ads) ads->HideBanner();
  if (db) {
    db->SetLVLCompleteCounter();
    db->SaveLastOpenedBox(levelNumber);
    if (box) db->SaveCurrentBox(*box);
  }
  if (sendAnswer) sendAnswer->EnableInputFieldButtons(false);
  // Must be set before the window is activated, because the window reads it.
  canGiveReward = canAddReward;
  ShowObject(levelCompleteWindow, true);
}

void CompleteLevel::ReceiveDoubleLVLCompleteWin() {
  platform::Log("double reward received");
  rebus::GrantCoinsWithFlight(10, coinFlight);
}

void CompleteLevel::FinishLevelComplete() {
  rebus::NewModePlayerDatabase* db = Database();
  if (!db || !levelToLoad || !levelToLoad->currentLevel) return;
  // With 5 levels, index 4 is the last: 4 + 1 >= 5.
  const bool last = levelToLoad->currentLevelIndex + 1 >= levelToLoad->levelsNumber;
  if (!last && db->GetFirstTutorialOpened() == 1) {
    // Moving from stage 1 to 2 keeps the hand tutorial from opening again after later solves.
    db->SetFirstTutorialOpened(2);
    if (tutorial) tutorial->OpenHandTutorial();
  }
}

void CompleteLevel::WindowClosed() {
  ShowObject(levelCompleteWindow, false);
  canGiveReward = false;
  if (levelToLoad && levelToLoad->textInputArea) levelToLoad->textInputArea->SetText("");
  if (levelToLoad) levelToLoad->MoveToNextRebusInBox();
}

}  // namespace PictavoNewModeUserPlaymode
