/*
 * Ties the panel to the checker's two events and to its button while it is enabled. The
 * availability event sets both the button's caption and the flag that a press reads, so the two
 * agree. A press with a reward waiting stores the time and opens the wheel; the panel hides itself
 * in either case.
 */
#include "rewards/reward_panel.h"

#include <fmt/format.h>

#include "core/prefs_keys.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/text_mesh.h"
#include "platform/clock.h"
#include "rewards/availability_reward.h"
#include "rewards/fortune_script.h"
#include "rewards/reward_checker.h"

namespace rebus {

void RewardPanel::OnEnable() {
  if (!checker) checker = engine::FindObjectOfType<RewardChecker>(true);
  if (RewardChecker* c = checker.Get()) {
    subscribed_ = c;
    // The flag starts as false, so a press before the first event only closes the panel.
    availableId_ = c->RewardIsAvailable.Subscribe([this](bool available) {
      available_ = available;
      if (engine::TextMesh* label = buttonLabel.Get())
        label->text = available ? availableLabel : notAvailableLabel;
    });
    timeId_ = c->TimeLeftUpdate.Subscribe([this] {
      if (engine::TextMesh* info = infoText.Get()) info->text = AvailabilityReward::TimeLeftText;
    });
  }
  if (engine::Button* b = button.Get()) clickId_ = b->onClick.Subscribe([this] { OnButtonPressed(); });
}

void RewardPanel::OnDisable() {
  // The raw pointer is used only while the weak handle still yields the same object, so a
  // destroyed checker is not touched.
  if (subscribed_ != nullptr && checker.Get() == subscribed_) {
    subscribed_->RewardIsAvailable.Unsubscribe(availableId_);
    subscribed_->TimeLeftUpdate.Unsubscribe(timeId_);
  }
  subscribed_ = nullptr;
  if (engine::Button* b = button.Get()) b->onClick.Unsubscribe(clickId_);
}

void RewardPanel::OnButtonPressed() {
  if (available_) {
    // Without a wheel no time is stored, so the reward is not used up.
    if (FortuneScript* wheel = fortune.Get()) {
      // The reward is taken when the wheel opens: the next one is 24 hours from now, local time.
      if (engine::PlayerPrefs* prefs = engine::Engine::Get().prefs()) {
        const platform::CivilTime t = platform::ToLocalTime(platform::Now());
        prefs->SetString(keys::kLastTimeReward, fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year,
                                                            t.month, t.day, t.hour, t.minute, t.second));
        // Saved before the wheel opens, so quitting during the spin does not bring the reward
        // back.
        prefs->Save();
      }
      wheel->Show();
    }
  }
  gameObject().SetActive(false);
}

}  // namespace rebus
