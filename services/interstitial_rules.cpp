/*
 * Computes the next interstitial counter state from its arguments alone; applying the result is
 * left to the caller.
 */
#include "services/interstitial_rules.h"

namespace rebus {

InterstitialStep StepInterstitialCounter(int number, int minimumNumber, bool online, int adsWatched,
                                         bool interstitialReady) {
  InterstitialStep step{adsWatched, false, false};
  if (number < minimumNumber || !online) return step;
  // Starting at 0, two qualifying calls give 1 and 2; the third shows a ready ad and returns 0.
  if (adsWatched < 2) {
    step.adsWatched = adsWatched + 1;
    step.changed = true;
  } else if (interstitialReady) {
    step.adsWatched = 0;
    step.show = true;
    step.changed = true;
  }
  return step;
}

}  // namespace rebus
