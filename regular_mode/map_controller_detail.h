#pragma once

#include "core/prefs_keys.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/player_prefs.h"
#include "shell/ui/style.h"

// Keys, sprite names and small helpers shared by the stage map's source files.
namespace rebus::map_detail {

using keys::kLastStage;
using keys::kRated;
using keys::kVolume;
inline constexpr const char* kFocus = keys::kLastBoxToFocusOn;
inline constexpr char kSoundOn[] = "_0006_S_on";
inline constexpr char kSoundOff[] = "_0005_S_off";
inline constexpr engine::Color kBadgeDone = ui::colors::kSuccess;

inline engine::PlayerPrefs& Prefs() {
  return *engine::Engine::Get().prefs();
}

inline void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace rebus::map_detail
