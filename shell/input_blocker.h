#pragma once

#include <vector>

#include "engine/object.h"

namespace engine {
class Component;
}

namespace rebus {

// Switches the touch items (colliders) and scrolling areas of the loaded scene off and on again. Only what
// Block switched off is switched back on, so items that were off before stay off.
class InputBlocker {
 public:
  // Disables every enabled collider and scroll area below the loaded scene's roots (inactive ones too).
  void Block();
  // Enables again what Block disabled.
  void Unblock();
  // Block is in effect.
  bool blocked() const { return blocked_; }

 private:
  std::vector<engine::Weak<engine::Component>> disabled_;
  bool blocked_ = false;
};

// Disables every collider below the loaded scene's roots (nothing can be pressed during a scene change).
void DisableSceneTouchItems();

}  // namespace rebus
