/*
 * Brings the preferences to a usable state at start-up. WriteStartValues fills missing keys, then
 * takes the first branch that fits, a pending reset, old saves or a first start, and reports
 * which. Neither it nor ConvertOldSaves saves the store; that is left to the caller.
 */
#include "shell/start_values.h"

#include <string>

#include "core/prefs_keys.h"
#include "core/wallet.h"
#include "engine/player_prefs.h"

namespace rebus {

namespace {
constexpr int kOldLayoutLevels = 174;
}  // namespace

float CamZoomForWidth(float screenWidth) {
  // A width of 1164 gives 0.96 and 2328 gives 1.96.
  return screenWidth / 1164.f - 0.04f;
}

StartBranch WriteStartValues(engine::PlayerPrefs& prefs) {
  if (!prefs.HasKey(keys::kAdsWatched)) prefs.SetInt(keys::kAdsWatched, 0);
  if (!prefs.HasKey(keys::kLastBoxToFocusOn)) prefs.SetInt(keys::kLastBoxToFocusOn, 2);
  // Cleared at each start, which is what lets the daily pop-up appear once per run.
  prefs.SetInt(keys::kMenuBrainWasShown, 0);
  if (prefs.HasKey(keys::kReset)) {
    // The mark is removed so that one reset takes this branch once; the wallet is not written, so
    // the coins stay.
    prefs.DeleteKey(keys::kReset);
    prefs.SetInt(keys::kLastStage, 1);
    prefs.SetInt(keys::kLevels, 1);
    prefs.SetInt(keys::kScore, 0);
    prefs.SetInt(keys::kUpdate2, 1);
    prefs.SetFloat(keys::kVolume, 1.f);
    return StartBranch::AfterReset;
  }
  if (prefs.HasKey(keys::kUpdate1)) {
    ConvertOldSaves(prefs);
    prefs.SetFloat(keys::kVolume, 1.f);
    return StartBranch::OldSaves;
  }
  if (!prefs.HasKey(keys::kLastStage)) {
    prefs.SetInt(keys::kLastStage, 1);
    wallet::Set(prefs, 100);
    prefs.SetInt(keys::kLevels, 1);
    prefs.SetInt(keys::kScore, 0);
    prefs.SetInt(keys::kUpdate2, 1);
    prefs.SetInt(keys::kFortuneCount, 1);
    prefs.SetFloat(keys::kVolume, 1.f);
    return StartBranch::FirstStart;
  }
  return StartBranch::Nothing;
}

void ConvertOldSaves(engine::PlayerPrefs& prefs) {
  for (int j = 1; j <= kOldLayoutLevels; ++j) prefs.DeleteKey(keys::Numbered(keys::kAllLevelPrefix, j));
  int a = prefs.GetInt(keys::kStars);
  // The last rebus of a completed stage stays unsolved, so solving it again unlocks the next stage.
  if (a > 0 && a % kRebusesPerStage == 0) a -= 1;
  if (a <= 2 * kRebusesPerStage) {
    prefs.SetInt(keys::kLastStage, 1);
    prefs.DeleteKey(keys::kStars);
    prefs.SetInt(keys::kLevels, 1);
  } else {
    // Rounds up: with N rebuses per stage, 3N stars were lowered to 3N - 1, so the last stage is
    // 3, stages 1 and 2 are full and stage 3 holds N - 1.
    const int lastStage = (a + kRebusesPerStage - 1) / kRebusesPerStage;
    prefs.SetInt(keys::kLastStage, lastStage);
    for (int k = 1; k < lastStage; ++k) prefs.SetInt(keys::CompletedInStage(k), kRebusesPerStage);
    prefs.SetInt(keys::CompletedInStage(lastStage), a % kRebusesPerStage);
    for (int i = 1; i <= a; ++i) prefs.SetInt(keys::Numbered(keys::kAllLevelPrefix, i), 1);
  }
  prefs.SetInt(keys::kUpdate2, 1);
  prefs.DeleteKey(keys::kUpdate1);
}

}  // namespace rebus
