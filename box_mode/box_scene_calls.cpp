/*
 * Small lookups and switches on scene objects for the box-mode components to share; ShowObject and
 * SetTouchable accept a null object, so their callers need no check of their own.
 */
#include "box_mode/box_scene_calls.h"

#include "core/coins.h"
#include "engine/box_collider.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "shell/audio_m.h"

namespace PictavoNewModeUserPlaymode {

rebus::AudioM* BoxAudio() {
  return engine::FindObjectOfType<rebus::AudioM>(true);
}

void RefreshCoinCounters() {
  for (rebus::Coins* coins : engine::FindObjectsOfType<rebus::Coins>(true)) coins->DisplayUpdatedCoins();
}

void ShowObject(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

void SetTouchable(engine::GameObject* object, bool on) {
  if (!object) return;
  // Only the colliders change; the object's own active state stays as it was.
  for (auto* collider : object->GetComponentsInChildren<engine::BoxCollider>(true)) collider->SetEnabled(on);
}

engine::PlayerPrefs& BoxPrefs() {
  return *engine::Engine::Get().prefs();
}

}  // namespace PictavoNewModeUserPlaymode
