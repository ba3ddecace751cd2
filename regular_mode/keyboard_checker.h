#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class TextInput;
}

namespace rebus {

// Submits the answer when the on-screen keyboard of the watched answer field closes, to the answer check of
// the active scene (daily 4, box 3, regular 2). The checks are hooks that the scenes' controllers set:
//   regularCheck  - the regular-mode level manager's onCheckAnswer (gameManager),
//   boxCheck      - the box-mode answer sender's check (sendAnswer),
//   dailyCheck    - the daily-rebus controller's check (controllerDaily).
// An unset hook makes its scene submit nothing.
class KeyboardChecker : public engine::Component {
 public:
  // Regular-mode answer check.
  std::function<void()> regularCheck;
  // Box-mode answer check.
  std::function<void()> boxCheck;
  // Daily-rebus answer check.
  std::function<void()> dailyCheck;

  // The watched answer field.
  engine::TextInput* textInput() const { return textInput_.Get(); }
  // Watches another answer field (the subscription moves with it while enabled).
  void SetTextInput(engine::TextInput* input);

  // The keyboard-closed handler: nothing for an empty label; otherwise blurs the field, logs
  // "keyboard disappeared" and runs the active scene's check.
  void TryToCheckText();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void Unsubscribe();

  engine::Weak<engine::TextInput> textInput_;
  engine::Weak<engine::TextInput> subscribedTo_;
  engine::Event<>::Id subscription_ = 0;
};

}  // namespace rebus
