#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "services/ad_reward_events.h"

namespace rebus {

class AdsPort;

// The persistent holder of the rewarded-ad buttons ("AdForCoins"): asks the ad service for videos by
// placement and turns a video watched to the end into the reward event of its placement.
class AdForCoins : public engine::Component {
 public:
  // The ad service (the installed one when unset).
  AdsPort* ads = nullptr;
  // Raised once per video watched to the end, by placement.
  AdRewardEvents events;

  // A rewarded video can be shown now.
  bool RewardedAvailable();
  // Shows a rewarded video for the placement when one is available; false when none is.
  bool ShowRewarded(const std::string& placement);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  AdsPort& Port();
  engine::Event<std::string>::Id rewarded_ = 0;
  AdsPort* subscribed_ = nullptr;
};

}  // namespace rebus
