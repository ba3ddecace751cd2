#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object.h"

namespace engine {

class Component;
class GameObject;

// The object trees of the loaded scene and the persistent objects, and the component lifecycle.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Every root in creation order (scene roots and persistent roots).
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // Takes ownership of a new root.
  GameObject* AddRoot(std::unique_ptr<GameObject> root);
  // Gives up a root (it is being reparented).
  std::unique_ptr<GameObject> TakeRoot(GameObject* root);

  // Wakes and enables a component whose object is active in the hierarchy.
  void Activate(Component* component);
  // Disables an enabled, active component and stops its tasks.
  void Deactivate(Component* component);

  // Start for components that have not started, then Update for every active one.
  void RunUpdate();
  // One fixed step.
  void RunFixedUpdate();
  // Pause and quit notifications to every live component.
  void BroadcastPause(bool paused);
  void BroadcastQuit();

  // Deferred destruction.
  void QueueDestroy(GameObject* object);
  void QueueDestroy(Component* component);
  // Destroys what is queued (and what their OnDestroy queues).
  void FlushDestroys();
  // Destroys an object at once (scene unloads, shutdown).
  void DestroyNow(GameObject* object);
  // Destroys every non-persistent root.
  void DestroySceneObjects();
  // Destroys everything (shutdown).
  void DestroyAll();

  // While building (a scene or a template) new roots are suspended and woken together at the end.
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }
  // Holds an object (and what is below it) inactive; suspended objects wake when the outermost build ends.
  void Suspend(GameObject* object, bool suspended);
  // Number of components that have been woken and not destroyed.
  size_t LiveComponentCount() const;

 private:
  void DestroyTree(GameObject* object);
  void CallDestroy(GameObject* object);
  void RemoveComponentNow(Component* component);
  void CompactLive();

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> live_;
  std::vector<Weak<GameObject>> pendingObjects_;
  std::vector<Weak<Component>> pendingComponents_;
  std::vector<GameObject*> built_;
  int buildDepth_ = 0;
  bool liveDirty_ = false;
};

}  // namespace engine
