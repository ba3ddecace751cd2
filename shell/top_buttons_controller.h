#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"

namespace engine {
class GameObject;
}

namespace rebus {

// The row of top buttons of the regular mode: which of them work and show, on the stage map and in a stage.
class TopButtonsController : public engine::Component {
 public:
  // The top bar's buttons.
  std::vector<engine::GameObject*> buttons;
  // The player is on the stage map (MapController.userInOriginalModeMenu); unset reads true.
  std::function<bool()> userOnStageMap;

  // Disables every top button.
  void DisableBtns();
  // Enables and shows the buttons; inside a stage the button back to the main menu is left as it is, on the
  // stage map "BackInfoBTN" and "BackBTN" are hidden.
  void EnabledBtns();
  // Enables and shows every button.
  void EnableAllButtons();
};

// Enables (makes interactable) or disables a button object.
void SetButtonEnabled(engine::GameObject* button, bool enabled);

}  // namespace rebus
