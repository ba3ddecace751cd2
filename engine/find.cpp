#include "engine/find.h"

namespace engine {
namespace {

GameObject* FindByName(GameObject* o, std::string_view name) {
  if (!o->activeInHierarchy()) return nullptr;
  if (o->name() == name && !o->destroyPending()) return o;
  for (const auto& child : o->children()) {
    if (GameObject* found = FindByName(child.get(), name)) return found;
  }
  return nullptr;
}

GameObject* FindByPath(std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (GameObject* root : SceneManager::GetRootObjects()) {
    if (root->name() != first || !root->activeInHierarchy()) continue;
    if (rest.empty()) return root;
    GameObject* found = root->Find(rest);
    if (found && found->activeInHierarchy()) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* FindObject(std::string_view nameOrPath) {
  if (nameOrPath.find('/') != std::string_view::npos) return FindByPath(nameOrPath);
  for (GameObject* root : SceneManager::GetRootObjects()) {
    if (GameObject* found = FindByName(root, nameOrPath)) return found;
  }
  return nullptr;
}

}  // namespace engine
