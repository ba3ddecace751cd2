/*
 * Waits for the marks row to hand over its buttons, then turns a click on one of them into an
 * event with its index in the row.
 */
#include "regular_mode/level_switcher.h"

#include "engine/button.h"
#include "engine/game_object.h"
#include "platform/log.h"
#include "regular_mode/stage_displayer.h"

namespace rebus {

void LevelSwitcher::Awake() {
  if (!displayer) displayer = GetComponent<StageDisplayer>();
  if (displayer) {
    subscription_ = displayer->OnInitializedMarks.Subscribe(
        [this](const std::vector<engine::Button*>& items) { Wire(items); });
  }
}

void LevelSwitcher::OnDestroy() {
  // The row may be destroyed first; its event is touched only while it lives.
  if (displayer && displayer->IsAlive() && subscription_)
    displayer->OnInitializedMarks.Unsubscribe(subscription_);
}

void LevelSwitcher::Wire(const std::vector<engine::Button*>& items) {
  // A button may outlive this component, so its handler checks a weak reference first.
  engine::Weak<engine::Component> self(this);
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    const int place = static_cast<int>(i);
    items[i]->onClick.Subscribe([self, this, place] {
      if (self) ClickMark(place);
    });
  }
}

void LevelSwitcher::ClickMark(int number) {
  platform::Logf("user clicked mark #{}", number);
  OnMarkClicked.Invoke(number, snapSpeed);
}

}  // namespace rebus
