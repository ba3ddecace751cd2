#pragma once

namespace rebus {

// One step of the interstitial counter after a completed level.
struct InterstitialStep {
  int adsWatched = 0;    // the value to store
  bool show = false;     // show the ready interstitial now (and load the next one)
  bool changed = false;  // adsWatched must be written
};

// The counter rule: nothing when `number` (stage or box) is below `minimumNumber` or offline; below 2 the
// count goes up by one; at 2 a ready interstitial is shown and the count goes back to 0, while without a
// ready one it stays at 2 so the next completed level tries again.
InterstitialStep StepInterstitialCounter(int number, int minimumNumber, bool online, int adsWatched,
                                         bool interstitialReady);

}  // namespace rebus
