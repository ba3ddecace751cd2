#pragma once

#include "engine/component.h"
#include "engine/event.h"

namespace engine {

// A tappable control: with a BoxCollider on the same object, a tap raises onClick while the button is
// enabled and interactable. A non-interactable button still swallows the touch.
class Button : public Component {
 public:
  bool interactable = true;
  // Raised on every tap.
  Event<> onClick;

  // Raises onClick as a tap would (nothing when disabled or not interactable). Returns whether it clicked.
  bool Click();
};

}  // namespace engine
