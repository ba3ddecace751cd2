/*
 * Shows or hides three exit buttons independently; the methods pass their own field to a shared
 * helper, where an unset button is ignored.
 */
#include "shell/button_disabler.h"

#include "engine/game_object.h"

namespace rebus {

namespace {
void Show(engine::GameObject* button, bool shown) {
  if (button) button->SetActive(shown);
}
}  // namespace

void ButtonDisabler::ShowBackToMenu(bool shown) {
  Show(buttonBackToMenu, shown);
}
void ButtonDisabler::ShowBackToOriginalGamemodeScene(bool shown) {
  Show(buttonBackToOriginalGamemodeScene, shown);
}
void ButtonDisabler::ShowToMenuOriginalMode(bool shown) {
  Show(BTNToMenuOriginalMode, shown);
}

}  // namespace rebus
