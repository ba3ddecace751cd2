/*
 * The helpers accept null objects, so a scene part that was not found turns a call into a no-op,
 * null or false. Searches check an object before its children and stop at the first match.
 */
#include "daily/daily_scene.h"

#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/text_mesh.h"
#include "platform/device.h"
#include "server/ez_time.h"

namespace rebus::daily {

engine::GameObject* FindBelow(engine::GameObject* parent, std::string_view name) {
  if (!parent) return nullptr;
  if (parent->name() == name) return parent;
  engine::Transform& transform = parent->transform();
  // Each child's whole subtree is searched before the next child, so a match deep under the first
  // child wins over one directly on the second.
  for (int i = 0; i < transform.childCount(); ++i) {
    if (engine::GameObject* found = FindBelow(&transform.GetChild(i)->gameObject(), name)) return found;
  }
  return nullptr;
}

engine::GameObject* FindAnywhere(std::string_view name) {
  for (engine::GameObject* root : engine::SceneManager::GetRootObjects()) {
    if (engine::GameObject* found = FindBelow(root, name)) return found;
  }
  return nullptr;
}

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

bool IsShown(const engine::GameObject* object) {
  return object && object->activeInHierarchy();
}

void SetText(engine::TextMesh* text, const std::string& value) {
  if (text) text->text = value;
}

bool DailyOnline() {
  return platform::IsNetworkReachable() && !EZ_Time::noInternet;
}

}  // namespace rebus::daily
