/*
 * Switches between the box list, an opened box and a level by activating objects and moving the
 * box view. Opening a level leaves the box view active and only shifts it aside, so going back
 * just restores its position. The level callbacks and the current box decide which step back is
 * taken.
 */
#include "box_mode/game_state_changer.h"

#include "box_mode/box_to_load.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "shell/game_state.h"

namespace PictavoNewModeUserPlaymode {
namespace {

void Show(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

// Switches the colliders rather than the object, so the button stays in view while it takes no
// taps.
void Touchable(engine::GameObject* button, bool on) {
  if (!button) return;
  for (auto* collider : button->GetComponentsInChildren<engine::BoxCollider>(true)) collider->SetEnabled(on);
}

}  // namespace

void GameStateChanger::OpenBox() {
  Show(sceneSwitcher, false);
  Show(backToMenuButton, false);
  Show(allBoxes, false);
  Show(masks, false);
  Show(allBoxesBackWatcher, false);
  Show(openedBoxBackWatcher, true);
}

void GameStateChanger::OpenLevel() {
  if (openedBox) openedBox->transform().SetLocalPosition(OffScreen);
}

void GameStateChanger::GoBack() {
  // The level is tested first because its box is still open behind it; testing the box first would
  // skip a view.
  if (levelOpened && levelOpened()) {
    if (closeLevel) closeLevel();
    if (boxToLoad) boxToLoad->UpdateAllLevelPreviews();
    if (openedBox) openedBox->transform().SetLocalPosition(OnScreen);
    return;
  }
  if (boxToLoad && boxToLoad->currentBox) {
    Show(backButton, false);
    OpenAllBoxesMenu();
    OnReturnToAllBoxes.Invoke();
  }
}

void GameStateChanger::OpenAllBoxesMenu() {
  // The box is closed before the list appears, and GoBack raises its event after both.
  if (boxToLoad) boxToLoad->CloseBox();
  Show(allBoxes, true);
  Show(openedBoxBackWatcher, false);
  Show(allBoxesBackWatcher, true);
  if (gameState) gameState->SetStatePlaying();
  Show(sceneSwitcher, true);
  Show(backToMenuButton, true);
}

void GameStateChanger::HideButtons() {
  Touchable(backButton, false);
  Touchable(settingsButton, false);
}

void GameStateChanger::ShowButtons() {
  for (engine::GameObject* button : {backButton, settingsButton}) {
    Touchable(button, true);
    if (!button) continue;
    // The buttons' icons are their texts (the shape keeps its colour).
    for (auto* icon : button->GetComponentsInChildren<engine::TextMesh>(true))
      icon->color = engine::Color::White();
  }
}

void GameStateChanger::EnableBlockingItem(bool enable) {
  Show(inputBlocker, enable);
}

}  // namespace PictavoNewModeUserPlaymode
