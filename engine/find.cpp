/*
 * Finds objects by name or slash-separated path, starting from the roots that SceneManager lists.
 * A slash in the argument selects the path search; otherwise each tree is searched depth first and
 * the first match wins.
 */
#include "engine/find.h"

namespace engine {
namespace {

GameObject* FindByName(GameObject* o, std::string_view name, bool includeInactive) {
  // An inactive object ends the search of its subtree, since nothing below it can be active.
  if (!includeInactive && !o->activeInHierarchy()) return nullptr;
  if (o->name() == name && !o->destroyPending()) return o;
  for (const auto& child : o->children()) {
    if (GameObject* found = FindByName(child.get(), name, includeInactive)) return found;
  }
  return nullptr;
}

// "Canvas/Center" splits into root name "Canvas" and rest "Center". Roots may share a name, so a
// failed look-up moves on to the next root.
GameObject* FindByPath(std::string_view path, bool includeInactive) {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (GameObject* root : SceneManager::GetRootObjects()) {
    if (root->name() != first || (!includeInactive && !root->activeInHierarchy())) continue;
    // A path such as "Canvas/" has nothing after the slash and yields the root itself.
    if (rest.empty()) return root;
    GameObject* found = root->Find(rest);
    if (found && (includeInactive || found->activeInHierarchy())) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* FindObject(std::string_view nameOrPath, bool includeInactive) {
  if (nameOrPath.find('/') != std::string_view::npos) return FindByPath(nameOrPath, includeInactive);
  for (GameObject* root : SceneManager::GetRootObjects()) {
    if (GameObject* found = FindByName(root, nameOrPath, includeInactive)) return found;
  }
  return nullptr;
}

GameObject* FindDescendant(GameObject& root, std::string_view name) {
  return FindByName(&root, name, true);
}

}  // namespace engine
