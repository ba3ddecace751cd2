#pragma once

#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene_manager.h"

namespace engine {

// The first object with that name in the loaded scene or the persistent objects, depth first; a path
// ("Canvas/Center") is matched from a root. Only active objects unless `includeInactive`. nullptr when
// none; objects being destroyed are never found.
GameObject* FindObject(std::string_view nameOrPath, bool includeInactive = false);

// The first object with that name at or below `root`, inactive ones included, depth first.
GameObject* FindDescendant(GameObject& root, std::string_view name);

// The first component of type T among the loaded objects (active ones unless includeInactive).
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
  for (GameObject* root : SceneManager::GetRootObjects()) {
    if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

// Every component of type T among the loaded objects.
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (GameObject* root : SceneManager::GetRootObjects()) {
    auto part = root->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

}  // namespace engine
