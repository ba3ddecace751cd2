/*
 * Keeps scenes by build index and switches between them. The static SceneManager functions forward
 * to the registry held by the engine. A normal load stores an index in pending, which
 * ApplyPendingLoad later passes to LoadNow; that call destroys the old scene's objects, updates
 * active and runs the builder. LoadSceneNow skips the queue when no frame is running.
 */
#include "engine/scene_manager.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/internal/guard.h"
#include "platform/log.h"

namespace engine {

void SceneRegistry::Register(Scene scene) {
  const int index = scene.buildIndex;
  scenes_[index] = std::move(scene);
}

const Scene* SceneRegistry::Find(int buildIndex) const {
  auto it = scenes_.find(buildIndex);
  return it == scenes_.end() ? nullptr : &it->second;
}

const Scene* SceneRegistry::Find(std::string_view name) const {
  // Walks the map in ascending build index, so of two scenes sharing a name the lower index wins.
  for (const auto& [index, scene] : scenes_) {
    if (scene.name == name) return &scene;
  }
  return nullptr;
}

bool SceneRegistry::RequestLoad(int buildIndex) {
  if (!Find(buildIndex)) {
    platform::Logf("scene {} is not registered", buildIndex);
    return false;
  }
  // One slot holds the request: LoadScene(1) followed by LoadScene(2) before it is applied loads
  // just scene 2.
  pending = buildIndex;
  return true;
}

bool SceneRegistry::LoadNow(int buildIndex) {
  const Scene* scene = Find(buildIndex);
  if (!scene) {
    platform::Logf("scene {} is not registered", buildIndex);
    return false;
  }
  // Drops an older request before building, so a load requested by the builder itself stays
  // queued.
  pending.reset();
  Engine::Get().input().Reset();
  world_.DestroySceneObjects();
  active = {scene->buildIndex, scene->name};
  ++loads;
  // Runs a copy, since replacing this scene's own entry would overwrite the function during its
  // call.
  auto build = scene->build;  // the builder may register scenes
  world_.BeginBuild();
  if (build) detail::Guard("scene build", build);
  world_.EndBuild();
  return true;
}

void SceneRegistry::ApplyPendingLoad() {
  if (!pending) return;
  const int index = *pending;
  pending.reset();
  LoadNow(index);
}

// The pointer is dereferenced unchecked, so root must not be null.
void SceneRegistry::MarkPersistent(GameObject* root) {
  root->persistent_ = true;
}

void SceneManager::Register(Scene scene) {
  Engine::Get().scenes().Register(std::move(scene));
}

void SceneManager::Register(int buildIndex, std::string name, std::function<void()> build) {
  Register(Scene{buildIndex, std::move(name), std::move(build)});
}

bool SceneManager::LoadScene(int buildIndex) {
  return Engine::Get().scenes().RequestLoad(buildIndex);
}

bool SceneManager::LoadScene(std::string_view name) {
  SceneRegistry& r = Engine::Get().scenes();
  const Scene* scene = r.Find(name);
  if (!scene) {
    platform::Logf("scene {} is not registered", name);
    return false;
  }
  // The queue holds the index, not the scene: re-registering that index before the load runs
  // builds the replacement.
  return r.RequestLoad(scene->buildIndex);
}

bool SceneManager::LoadSceneNow(int buildIndex) {
  Engine& engine = Engine::Get();
  // Inside a frame the caller's own objects may be among those destroyed: wait for the frame's end.
  if (engine.inFrame()) return engine.scenes().RequestLoad(buildIndex);
  return engine.scenes().LoadNow(buildIndex);
}

SceneInfo SceneManager::GetActiveScene() {
  return Engine::Get().scenes().active;
}

// Returns a snapshot of non-owning pointers; the world keeps ownership, so they should not be kept
// across a load.
std::vector<GameObject*> SceneManager::GetRootObjects() {
  std::vector<GameObject*> out;
  for (const auto& r : Engine::Get().world().roots()) out.push_back(r.get());
  return out;
}

std::vector<GameObject*> SceneManager::SceneRoots() {
  std::vector<GameObject*> out;
  for (const auto& r : Engine::Get().world().roots()) {
    if (!r->persistent()) out.push_back(r.get());
  }
  return out;
}

std::vector<GameObject*> SceneManager::PersistentRoots() {
  std::vector<GameObject*> out;
  for (const auto& r : Engine::Get().world().roots()) {
    if (r->persistent()) out.push_back(r.get());
  }
  return out;
}

}  // namespace engine
