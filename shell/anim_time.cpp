/*
 * Waits in a task, then destroys the whole game object, not just this component.
 */
#include "shell/anim_time.h"

#include "engine/game_object.h"

namespace rebus {

void animTime::Start() {
  StartTask(DestroyLater());
}

engine::Task animTime::DestroyLater() {
  co_await engine::WaitSeconds(time);
  engine::Destroy(&gameObject());
}

}  // namespace rebus
