/*
 * Turns the closing of the on-screen keyboard into an answer submission for whichever scene is
 * active. The watched field and the field subscribed to are held apart, so a disabled checker can
 * remember a field without listening to it, and enabling the checker then subscribes.
 */
#include "regular_mode/keyboard_checker.h"

#include "engine/scene_manager.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "platform/log.h"

namespace rebus {

namespace {
constexpr int kRegularScene = 2;
constexpr int kBoxScene = 3;
constexpr int kDailyScene = 4;
}  // namespace

void KeyboardChecker::SetTextInput(engine::TextInput* input) {
  if (input == textInput_.Get()) return;
  // The old field's handler goes first, because Subscribe does nothing while subscribedTo_ is
  // still set.
  Unsubscribe();
  textInput_ = input;
  if (isActiveAndEnabled()) Subscribe();
}

void KeyboardChecker::OnEnable() {
  Subscribe();
}

void KeyboardChecker::OnDisable() {
  Unsubscribe();
}

void KeyboardChecker::Subscribe() {
  if (!textInput_ || subscribedTo_) return;
  subscribedTo_ = textInput_;
  subscription_ = textInput_->OnKeyboardClosed.Subscribe([this] { TryToCheckText(); });
}

void KeyboardChecker::Unsubscribe() {
  // A field destroyed before this component took its handlers with it.
  if (engine::TextInput* input = subscribedTo_.Get()) input->OnKeyboardClosed.Unsubscribe(subscription_);
  subscribedTo_.Reset();
  subscription_ = 0;
}

void KeyboardChecker::TryToCheckText() {
  engine::TextInput* input = textInput_.Get();
  if (!input) return;
  const std::string& typed = input->label ? input->label->text : input->text();
  if (typed.empty()) return;
  input->Blur();
  platform::Log("keyboard disappeared");
  // Points at the chosen hook without copying it; a scene index not listed returns before anything
  // is called.
  const std::function<void()>* check = nullptr;
  switch (engine::SceneManager::GetActiveScene().buildIndex) {
    case kDailyScene:
      check = &dailyCheck;
      break;
    case kBoxScene:
      check = &boxCheck;
      break;
    case kRegularScene:
      check = &regularCheck;
      break;
    default:
      return;
  }
  if (*check) (*check)();
}

}  // namespace rebus
