/*
 * Finds an object by name by walking the root objects in turn, a parent before its children, and
 * stopping at the first match.
 */
#include "regular_mode/map_scene_find.h"

#include "engine/game_object.h"
#include "engine/scene_manager.h"

namespace rebus {
namespace {

engine::GameObject* Search(engine::GameObject* object, std::string_view name) {
  // An object waiting to be destroyed is passed over, so a live one of the same name can be found.
  if (object->name() == name && !object->destroyPending()) return object;
  for (const auto& child : object->children()) {
    if (engine::GameObject* found = Search(child.get(), name)) return found;
  }
  return nullptr;
}

}  // namespace

engine::GameObject* FindInScene(std::string_view name) {
  for (engine::GameObject* root : engine::SceneManager::GetRootObjects()) {
    if (engine::GameObject* found = Search(root, name)) return found;
  }
  return nullptr;
}

}  // namespace rebus
