#pragma once

#include <functional>

#include "engine/component.h"

namespace rebus {

class AdsAI;

// The regular mode's in-memory interstitial counter (reached through the level controller's CountOfADs):
// from stage 2 on every second count shows an interstitial ("BetweenRebus") when one is ready, or else a
// "SkipInterstitial" rewarded video when one is available.
class AdsCounter : public engine::Component {
 public:
  // The current stage (below 2 nothing is counted).
  std::function<int()> currentStage;
  // The ads controller (AdsAI::instanse when unset).
  AdsAI* adsAI = nullptr;
  // Counts since the last ad (0 when the component starts).
  int countToAds = 0;

  // Counts one; the second count shows an ad.
  void IncreaseCount();

 protected:
  void Start() override { countToAds = 0; }
};

}  // namespace rebus
