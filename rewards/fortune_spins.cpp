/*
 * Keeps the wheel's spins in player prefs as a signed count and a one-spin video flag, saving
 * after each change.
 */
#include "rewards/fortune_spins.h"

#include <algorithm>

#include "core/prefs_keys.h"
#include "engine/player_prefs.h"

namespace rebus {

int SpinsWithoutVideo(const engine::PlayerPrefs& prefs) {
  // The count can be below zero, so it is floored first: -2 with a stored video spin gives 0 + 1 =
  // 1.
  const int free = std::max(0, prefs.GetInt(keys::kFortuneCount));
  return free + (prefs.GetInt(keys::kFortuneVideoSpin) > 0 ? 1 : 0);
}

void StoreVideoSpin(engine::PlayerPrefs& prefs) {
  prefs.SetInt(keys::kFortuneVideoSpin, 1);
  prefs.Save();
}

void UseSpin(engine::PlayerPrefs& prefs) {
  const int count = prefs.GetInt(keys::kFortuneCount);
  if (prefs.GetInt(keys::kFortuneVideoSpin) > 0) {
    prefs.DeleteKey(keys::kFortuneVideoSpin);
    if (count <= 0) prefs.SetInt(keys::kFortuneCount, count - 1);
  } else {
    prefs.SetInt(keys::kFortuneCount, count - 1);
  }
  prefs.Save();
}

}  // namespace rebus
