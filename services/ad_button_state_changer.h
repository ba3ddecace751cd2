#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "services/ad_button_updater.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace rebus {

// One ad button: shows exactly one of its three looks for the updater's state and takes touches only while
// a video can be shown. It follows the updater while enabled and takes its current state when enabled.
class AdButtonStateChanger : public engine::Component {
 public:
  engine::Weak<engine::Button> BTN;
  engine::Weak<engine::GameObject> ActiveBTNImage;
  engine::Weak<engine::GameObject> LoadingAdBTNImage;
  engine::Weak<engine::GameObject> UnactiveBTNImage;
  // The updater (found among the loaded objects when unset).
  engine::Weak<AdButtonUpdater> btnUpdater;

  // Shows the look of a state.
  void Apply(AdButtonState state);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AdButtonUpdater* subscribed_ = nullptr;
  engine::Event<AdButtonState>::Id id_ = 0;
};

}  // namespace rebus
