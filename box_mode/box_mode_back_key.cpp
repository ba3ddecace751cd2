/*
 * Decides what one press of the back key does in the box mode. OnBackKey goes through the possible
 * states from the topmost panel down to the box list, and the first that applies takes the key.
 * Some states take it without doing anything, so that a running animation is not interrupted. The
 * order of the tests is therefore the behaviour: a state tested too late would let the key reach
 * the view beneath it.
 */
#include "box_mode/box_mode_back_key.h"

#include "box_mode/box_to_load.h"
#include "box_mode/connection_lost.h"
#include "box_mode/game_state_changer.h"
#include "box_mode/hint_window_4card.h"
#include "box_mode/level_complete_window.h"
#include "box_mode/level_to_load.h"
#include "box_mode/tutorial_ai_4card.h"
#include "box_mode/unlock_box.h"
#include "core/new_mode_player_database.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "platform/log.h"
#include "shell/back_ai.h"

namespace PictavoNewModeUserPlaymode {
namespace {

bool Showing(engine::GameObject* object) {
  return object && object->activeInHierarchy();
}

}  // namespace

// Reacts only when no "BackAI" object is found.
void BoxModeBackKey::Update() {
  if (engine::Engine::Get().input().backPressed() && !engine::FindObject("BackAI")) OnBackKey();
}

// Closes one overlay, the dark start overlay before the others. Returns true whenever a tutorial
// is open, even if no branch matched, so the key goes no further.
bool BoxModeBackKey::CloseTutorialOverlay() {
  if (!tutorial || !tutorial->tutorialOpened) return false;
  auto* db = engine::FindObjectOfType<rebus::NewModePlayerDatabase>(true);
  if (Showing(tutorial->darkLowBackground)) {
    tutorial->CloseFirstStartLowTutorial();
  } else if (tutorial->hintTutorialOpened) {
    tutorial->CloseHintTutorial();
  } else if (db && db->GetBuyCardTutorialOpened() == 1) {
    tutorial->CloseHintBuyCard();
  } else if (db && db->GetFortuneTutorialOpened() == 1) {
    tutorial->CloseFortuneTutorial();
  }
  return true;
}

void BoxModeBackKey::OnBackKey() {
  if (!rebus::SharedPanelsAllowBack()) return;
  if (fortuneShowing && fortuneShowing()) return;
  if (connectionLost && connectionLost->gameObject().activeInHierarchy()) {
    if (toMainMenu) toMainMenu();
    return;
  }
  if (unlockBox) {
    // Tested before the blocking item, which would otherwise swallow the key if it still shows
    // while the pop-up waits for its tap.
    if (unlockBox->PopUpWaiting()) {
      unlockBox->PopUpClicked();
      return;
    }
    if (Showing(unlockBox->blockingItem)) return;  // the pop-up appears or a box's unlock plays
    if (Showing(unlockBox->NoAdsAvailableGameObj)) {
      unlockBox->HideNoAdsAvailable();
      return;
    }
    if (unlockBox->opened) {
      unlockBox->ClickedClose(false);
      return;
    }
  }
  if (CloseTutorialOverlay()) return;
  // The key is used up even before the buttons show, so the view behind the window cannot be left.
  if (levelComplete && levelComplete->opened) {
    if (levelCompleteButtons && levelCompleteButtons->AnyButtonShown())
      levelCompleteButtons->ClickButtonNoTY();
    return;
  }
  if (levelToLoad && levelToLoad->isBeingOpened) return;
  if (hintWindow && hintWindow->IsOpen()) {
    hintWindow->CloseHintWindow();
    return;
  }
  // A current box means a box or one of its rebuses is in view; GoBack takes a single step.
  if (boxToLoad && boxToLoad->currentBox) {
    if (views) views->GoBack();
    platform::Log("beb");
    return;
  }
  if (boxToLoad && boxToLoad->openingBox >= 0 && levelToLoad && levelToLoad->isBeingOpened) return;
  if (toMainMenu) toMainMenu();
}

}  // namespace PictavoNewModeUserPlaymode
