/*
 * Looks up scene objects by name with a recursive walk, parent before children, and treats an
 * object waiting to be destroyed as absent together with everything below it.
 */
#include "regular_mode/level_play_objects_find.h"

#include "engine/game_object.h"
#include "engine/scene_manager.h"

namespace rebus {

engine::GameObject* FindBelow(engine::GameObject* root, std::string_view name) {
  // Null roots are accepted and give nullptr.
  if (!root || root->destroyPending()) return nullptr;
  if (root->name() == name) return root;
  for (const auto& child : root->children()) {
    if (engine::GameObject* found = FindBelow(child.get(), name)) return found;
  }
  return nullptr;
}

engine::GameObject* FindAnywhere(std::string_view name) {
  for (engine::GameObject* root : engine::SceneManager::GetRootObjects()) {
    if (engine::GameObject* found = FindBelow(root, name)) return found;
  }
  return nullptr;
}

}  // namespace rebus
