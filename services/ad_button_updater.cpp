/*
 * Runs the polling task behind the ad buttons, with polling_ making sure that only one poll runs
 * at a time.
 */
#include "services/ad_button_updater.h"

#include "engine/game_object.h"
#include "platform/device.h"
#include "services/ads_ai.h"

namespace rebus {

void AdButtonUpdater::Awake() {
  engine::DontDestroyOnLoad(&gameObject());
}

void AdButtonUpdater::OnEnable() {
  Resume();
}

void AdButtonUpdater::OnDisable() {
  StopTask(poll_);
  polling_ = false;
  // Set without raising the event, so listeners keep their last look until the next poll.
  currentButtonState = AdButtonState::Disabled;
}

void AdButtonUpdater::Resume() {
  if (polling_ || !isActiveAndEnabled()) return;
  polling_ = true;
  poll_ = StartTask(Poll());
}

engine::Task AdButtonUpdater::Poll() {
  while (true) {
    co_await engine::WaitSeconds(1.0);
    AdsAI* ads = adsAI ? adsAI : AdsAI::instanse;
    if (!platform::IsNetworkReachable()) {
      currentButtonState = AdButtonState::Disabled;
    } else if (ads == nullptr || !ads->RewardedAvailable()) {
      currentButtonState = AdButtonState::LoadingAd;
    } else {
      currentButtonState = AdButtonState::Active;
      // Cleared before the event is raised, so a listener that calls Resume can start a new poll.
      polling_ = false;
      OnStateChecked.Invoke(currentButtonState);
      co_return;
    }
    OnStateChecked.Invoke(currentButtonState);
  }
}

}  // namespace rebus
