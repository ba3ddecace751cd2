#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class World;

// A scene: a build index, a name and the function that builds its objects.
struct Scene {
  int buildIndex = -1;
  std::string name;
  std::function<void()> build;
};

// The loaded scene's identity.
struct SceneInfo {
  int buildIndex = -1;
  std::string name;
  bool valid() const { return buildIndex >= 0; }
};

// Registered scenes and the loaded one (state held by the engine).
class SceneRegistry {
 public:
  explicit SceneRegistry(World& world) : world_(world) {}
  void Register(Scene scene);
  const Scene* Find(int buildIndex) const;
  const Scene* Find(std::string_view name) const;
  // Queues a load for the end of the frame; false (logged) for an unknown scene.
  bool RequestLoad(int buildIndex);
  // Unloads the current scene's objects and builds another one at once.
  bool LoadNow(int buildIndex);
  // Runs a queued load (end of frame).
  void ApplyPendingLoad();
  // Marks a root as living across loads.
  void MarkPersistent(GameObject* root);

  SceneInfo active;
  std::optional<int> pending;
  std::uint64_t loads = 0;

 private:
  World& world_;
  std::map<int, Scene> scenes_;
};

// Scenes of the running engine. Loads take effect at the end of the frame: every object of the old scene
// that is not persistent is destroyed, then the new scene's builder runs (its objects wake together).
class SceneManager {
 public:
  // Registers a scene (replacing one with the same build index).
  static void Register(Scene scene);
  static void Register(int buildIndex, std::string name, std::function<void()> build);
  // Loads by build index or by name at the end of the frame; false (logged) when unknown.
  static bool LoadScene(int buildIndex);
  static bool LoadScene(std::string_view name);
  // Loads at once outside a frame (start-up, tests); inside a frame it is queued like LoadScene.
  static bool LoadSceneNow(int buildIndex);
  // The loaded scene (invalid before the first load).
  static SceneInfo GetActiveScene();
  // Every root (the loaded scene's and the persistent ones) in creation order.
  static std::vector<GameObject*> GetRootObjects();
  // Only the roots that belong to the loaded scene.
  static std::vector<GameObject*> SceneRoots();
  // Only the persistent roots.
  static std::vector<GameObject*> PersistentRoots();
};

}  // namespace engine
