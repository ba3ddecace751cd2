/*
 * Switches a list of button objects in loops through one helper that skips null entries and
 * objects without a Button, so the list may hold gaps.
 */
#include "shell/top_buttons_controller.h"

#include "engine/button.h"
#include "engine/game_object.h"

namespace rebus {

void SetButtonEnabled(engine::GameObject* button, bool enabled) {
  if (!button) return;
  if (auto* b = button->GetComponent<engine::Button>()) b->interactable = enabled;
}

void TopButtonsController::DisableBtns() {
  for (engine::GameObject* button : buttons) SetButtonEnabled(button, false);
}

void TopButtonsController::EnabledBtns() {
  const bool onMap = !userOnStageMap || userOnStageMap();
  for (engine::GameObject* button : buttons) {
    if (!button) continue;
    if (!onMap && button->name() == "BackToMainMenuBTN") continue;
    SetButtonEnabled(button, true);
    button->SetActive(true);
  }
  if (!onMap) return;
  // Runs after the loop above, which has just activated these two as well; in the other order they
  // would stay visible on the stage map.
  for (engine::GameObject* button : buttons) {
    if (button && (button->name() == "BackInfoBTN" || button->name() == "BackBTN")) button->SetActive(false);
  }
}

void TopButtonsController::EnableAllButtons() {
  for (engine::GameObject* button : buttons) {
    if (!button) continue;
    SetButtonEnabled(button, true);
    button->SetActive(true);
  }
}

}  // namespace rebus
