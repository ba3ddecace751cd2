/*
 * Links a component to its object, the world's activation and the scheduler.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "platform/log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an owner only the flag is stored, and the world is not told.
  if (!owner_) return;
  World& world = Engine::Get().world();
  if (enabled) {
    world.Activate(this);
  } else {
    world.Deactivate(this);
  }
}

// A refused task is dropped, not queued, and the caller gets an empty handle.
TaskHandle Component::StartTask(Task task) {
  // Awake may start tasks too: the object is active and the component about to be enabled.
  if (!owner_ || !owner_->activeInHierarchy() || !enabled_ || destroyPending_) {
    platform::Logf("task not started: a component of {} is inactive",
                   owner_ ? owner_->name() : std::string("?"));
    return {};
  }
  // Passing this ties the task to the component, which lets StopAllTasks find it.
  return Engine::Get().scheduler().Start(std::move(task), this);
}

void Component::StopTask(TaskHandle handle) {
  Engine::Get().scheduler().Stop(handle);
}

void Component::StopAllTasks() {
  if (taskCount_ > 0) Engine::Get().scheduler().StopAll(this);
}

}  // namespace engine
