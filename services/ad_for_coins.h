#pragma once

#include "engine/component.h"
#include "services/ad_reward_events.h"

namespace rebus {

class AdsAI;

// The rewarded-ad buttons of the persistent "AdForCoins" object: each asks the ads controller for a video
// of its placement (when one is available) and sends its analytics event. What the video grants is done by
// the listeners of the controller's reward events.
class WatchAdForCoins : public engine::Component {
 public:
  // The placement names by index (see kRewardVideoTypes).
  static constexpr const auto& rewardVideoTypes = kRewardVideoTypes;

  // The ads controller (AdsAI::instanse when unset).
  AdsAI* adsAI = nullptr;

  // "MonetReward": 25 free coins.
  bool DoubleWinPressedGetFreeCoins();
  // "DoubleWinLevelComplete": the level's prize doubled.
  bool DoubleWinPressedLevelComplete();
  // "OpenPictavo": the daily reward doubled.
  bool DoubleWinPressedDailyChoise();
  // "Fortune": a spin of the fortune wheel.
  bool DoubleWinPressedFortune();

 protected:
  void Awake() override;

 private:
  bool Watch(const char* placement, const char* event);
};

}  // namespace rebus
