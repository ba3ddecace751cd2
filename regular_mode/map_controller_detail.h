#pragma once

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/player_prefs.h"

// Keys, sprite names and small helpers shared by the stage map's source files.
namespace rebus::map_detail {

inline constexpr char kLastStage[] = "LastStage";
inline constexpr char kFocus[] = "lastBoxToFocusOn";
inline constexpr char kRated[] = "Rated";
inline constexpr char kVolume[] = "Volume";
inline constexpr char kSoundOn[] = "_0006_S_on";
inline constexpr char kSoundOff[] = "_0005_S_off";
inline constexpr engine::Color kBadgeDone = engine::Color::FromBytes(141, 217, 0);

inline engine::PlayerPrefs& Prefs() {
  return *engine::Engine::Get().prefs();
}

inline void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace rebus::map_detail
