#include "shell/start_values.h"

#include <string>

#include "core/wallet.h"
#include "engine/player_prefs.h"

namespace rebus {

namespace {
constexpr int kOldLayoutLevels = 174;
constexpr int kRebusesPerStage = 9;

std::string Key(const char* prefix, int n) {
  return prefix + std::to_string(n);
}
}  // namespace

float CamZoomForWidth(float screenWidth) {
  return screenWidth / 1164.f - 0.04f;
}

StartBranch WriteStartValues(engine::PlayerPrefs& prefs) {
  if (!prefs.HasKey("adsWatched")) prefs.SetInt("adsWatched", 0);
  if (!prefs.HasKey("lastBoxToFocusOn")) prefs.SetInt("lastBoxToFocusOn", 2);
  prefs.SetInt("menuBrainWasShown", 0);
  if (prefs.HasKey("reset")) {
    prefs.DeleteKey("reset");
    prefs.SetInt("LastStage", 1);
    prefs.SetInt("levels", 1);
    prefs.SetInt("score", 0);
    prefs.SetInt("Update2", 1);
    prefs.SetFloat("Volume", 1.f);
    return StartBranch::AfterReset;
  }
  if (prefs.HasKey("Update1")) {
    ConvertOldSaves(prefs);
    prefs.SetFloat("Volume", 1.f);
    return StartBranch::OldSaves;
  }
  if (!prefs.HasKey("LastStage")) {
    prefs.SetInt("LastStage", 1);
    wallet::Set(prefs, 100);
    prefs.SetInt("levels", 1);
    prefs.SetInt("score", 0);
    prefs.SetInt("Update2", 1);
    prefs.SetInt("FortuneCount", 1);
    prefs.SetFloat("Volume", 1.f);
    return StartBranch::FirstStart;
  }
  return StartBranch::Nothing;
}

void ConvertOldSaves(engine::PlayerPrefs& prefs) {
  for (int j = 1; j <= kOldLayoutLevels; ++j) prefs.DeleteKey(Key("allLevel_", j));
  int a = prefs.GetInt("Stars");
  // The last rebus of a completed stage stays unsolved, so solving it again unlocks the next stage.
  if (a > 0 && a % kRebusesPerStage == 0) a -= 1;
  if (a <= 2 * kRebusesPerStage) {
    prefs.SetInt("LastStage", 1);
    prefs.DeleteKey("Stars");
    prefs.SetInt("levels", 1);
  } else {
    const int lastStage = (a + kRebusesPerStage - 1) / kRebusesPerStage;
    prefs.SetInt("LastStage", lastStage);
    for (int k = 1; k < lastStage; ++k) prefs.SetInt(Key("CompletedInStage_", k), kRebusesPerStage);
    prefs.SetInt(Key("CompletedInStage_", lastStage), a % kRebusesPerStage);
    for (int i = 1; i <= a; ++i) prefs.SetInt(Key("allLevel_", i), 1);
  }
  prefs.SetInt("Update2", 1);
  prefs.DeleteKey("Update1");
}

}  // namespace rebus
