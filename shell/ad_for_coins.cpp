/*
 * Passes finished rewarded videos from the ad service on to the reward events while the component
 * is enabled, and starts videos on request. The object survives scene changes.
 */
#include "shell/ad_for_coins.h"

#include "engine/game_object.h"
#include "services/ads_port.h"
#include "services/service_ports.h"

namespace rebus {

void AdForCoins::Awake() {
  engine::DontDestroyOnLoad(&gameObject());
}

AdsPort& AdForCoins::Port() {
  return ads ? *ads : Ads();
}

void AdForCoins::OnEnable() {
  // Remembered so that OnDisable unsubscribes from this very port, even if another is installed
  // meanwhile.
  subscribed_ = &Port();
  rewarded_ = subscribed_->videoRewarded.Subscribe(
      [this](std::string placement) { RaiseRewardEvent(events, placement); });
}

void AdForCoins::OnDisable() {
  // The installed service may already be gone (the run's services end before the engine).
  if (subscribed_ && (ads || subscribed_ == &Ads())) subscribed_->videoRewarded.Unsubscribe(rewarded_);
  subscribed_ = nullptr;
  rewarded_ = 0;
}

bool AdForCoins::RewardedAvailable() {
  return Port().IsRewardedVideoAvailable();
}

bool AdForCoins::ShowRewarded(const std::string& placement) {
  // Availability is asked for this placement, whereas RewardedAvailable asks without naming one.
  if (!Port().IsRewardedVideoAvailable(placement)) return false;
  Port().ShowRewardedVideo(placement);
  return true;
}

}  // namespace rebus
