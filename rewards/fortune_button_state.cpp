/*
 * Keeps a button's enabled state in step with the wheel's window: Awake finds both and subscribes,
 * and announcements as well as the state read in OnEnable go through Apply.
 */
#include "rewards/fortune_button_state.h"

#include "engine/button.h"
#include "engine/find.h"
#include "engine/game_object.h"

namespace rebus {

void FortuneButtonState::Awake() {
  if (!button) button = GetComponent<engine::Button>();
  if (!window) window = engine::FindObjectOfType<FortuneScript>(true);
  if (FortuneScript* w = window.Get()) {
    subscribed_ = w;
    id_ = w->OnButtonStateChanged.Subscribe([this](SpinBTNState state) { Apply(state); });
  }
}

void FortuneButtonState::OnEnable() {
  if (FortuneScript* w = window.Get()) Apply(w->spinBTNState);
}

void FortuneButtonState::OnDestroy() {
  // The raw pointer is used only once the weak handle confirms that the same window still exists.
  if (subscribed_ != nullptr && window.Get() == subscribed_)
    subscribed_->OnButtonStateChanged.Unsubscribe(id_);
  subscribed_ = nullptr;
}

void FortuneButtonState::Apply(SpinBTNState state) {
  if (engine::Button* b = button.Get()) b->SetEnabled(state == SpinBTNState::active);
}

}  // namespace rebus
