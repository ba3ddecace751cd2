#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "rewards/fortune_script.h"

namespace engine {
class Button;
}

namespace rebus {

// On the spin button: switches its button component on for `active` and off for `loading` and `disabled`
// as the wheel's window announces them; when it is enabled it takes the state last announced (the window
// announces before it shows the button).
class FortuneButtonState : public engine::Component {
 public:
  // The window (found among the loaded objects when unset).
  engine::Weak<FortuneScript> window;
  // The button it switches (the one on this object when unset).
  engine::Weak<engine::Button> button;

  // Applies a state.
  void Apply(SpinBTNState state);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  FortuneScript* subscribed_ = nullptr;
  engine::Event<SpinBTNState>::Id id_ = 0;
};

}  // namespace rebus
