#pragma once

#include <cstdint>

#include "engine/object.h"
#include "engine/task.h"

namespace engine {

class GameObject;
class Transform;

// Base of everything attached to a game object. The engine calls, in order: Awake when the component is
// added to an active object or its object first becomes active; OnEnable/OnDisable whenever it becomes
// active/inactive in the hierarchy (parents before children); Start once before its first Update; Update
// every frame; FixedUpdate at the fixed step; OnDestroy when destroyed. The owner is set only after the
// constructor: initialise from the scene in Awake.
class Component : public Object {
 public:
  ~Component() override;

  // The owning object.
  GameObject& gameObject() const { return *owner_; }
  // The owning object's transform.
  Transform& transform() const;
  // The component's own enabled flag.
  bool enabled() const { return enabled_; }
  // Enables or disables the component (OnEnable/OnDisable when its object is active; disabling stops its
  // tasks).
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return on_; }

  // Starts a task owned by this component: it runs at once up to its first wait, then the engine resumes it
  // every frame. It stops when the component is disabled, destroyed or its object deactivated. A component
  // that is disabled or whose object is inactive cannot start tasks (logged; the handle is invalid);
  // Awake may start them.
  TaskHandle StartTask(Task task);
  // Stops one task of this component (its frames are destroyed).
  void StopTask(TaskHandle handle);
  // Stops every task of this component.
  void StopAllTasks();

  // Shorthand for the owning object's look-ups.
  template <typename T>
  T* GetComponent() const;

  // Application pause (true) and resume (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  // The application is quitting.
  virtual void OnApplicationQuit() {}

 protected:
  Component() = default;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend class Scheduler;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool on_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool destroyPending_ = false;
  int taskCount_ = 0;
  std::int64_t liveIndex_ = -1;
};

}  // namespace engine

// Component::GetComponent is defined at the end of game_object.h.
#include "engine/game_object.h"
