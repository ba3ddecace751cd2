#pragma once

#include "engine/component.h"

namespace engine {
class GameObject;
}

namespace rebus {

// The buttons that lead out of a view: back to the main menu, back to the regular-mode scene, and the
// regular mode's back-to-grid button; level play and the stage map show and hide them.
class ButtonDisabler : public engine::Component {
 public:
  engine::GameObject* buttonBackToMenu = nullptr;
  engine::GameObject* buttonBackToOriginalGamemodeScene = nullptr;
  engine::GameObject* BTNToMenuOriginalMode = nullptr;

  // Shows or hides the button back to the main menu.
  void ShowBackToMenu(bool shown);
  // Shows or hides the button back to the regular-mode scene.
  void ShowBackToOriginalGamemodeScene(bool shown);
  // Shows or hides the back-to-grid button.
  void ShowToMenuOriginalMode(bool shown);
};

}  // namespace rebus
