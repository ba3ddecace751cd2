#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Animator;
}

namespace rebus {

// Serves an animation event of the wheel button: sets the button animator's "WaitingSpin" to true.
class WheelAnimationController : public engine::Component {
 public:
  // The wheel button's animator (the one on this object when unset).
  engine::Weak<engine::Animator> animator;

  // The animation event.
  void OnWaitingSpin();
};

}  // namespace rebus
