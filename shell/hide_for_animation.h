#pragma once

#include "engine/component.h"

namespace rebus {

// Hides its object when an animation asks.
class HideForAnimation : public engine::Component {
 public:
  // Deactivates the object.
  void Hide();
};

}  // namespace rebus
