#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class Button;
class TextMesh;
}  // namespace engine

namespace rebus {

class FortuneScript;
class RewardChecker;

// The 24-hour reward panel: shows the time left, and its button opens the fortune wheel and closes the
// panel when a reward is available, or only closes the panel when not.
class RewardPanel : public engine::Component {
 public:
  engine::Weak<RewardChecker> checker;  // found among the loaded objects when unset
  engine::Weak<engine::TextMesh> infoText;
  engine::Weak<engine::Button> button;
  engine::Weak<engine::TextMesh> buttonLabel;
  std::string availableLabel = "Крутить колесо";
  std::string notAvailableLabel = "Закрыть";
  // The wheel's window the button opens.
  engine::Weak<FortuneScript> fortune;

  // The button was pressed.
  void OnButtonPressed();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool available_ = false;
  RewardChecker* subscribed_ = nullptr;
  engine::Event<bool>::Id availableId_ = 0;
  engine::Event<>::Id timeId_ = 0, clickId_ = 0;
};

}  // namespace rebus
