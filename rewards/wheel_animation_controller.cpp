/*
 * Passes an animation event on as an animator flag, finding the animator on first use.
 */
#include "rewards/wheel_animation_controller.h"

#include "engine/animator.h"
#include "engine/game_object.h"

namespace rebus {

void WheelAnimationController::OnWaitingSpin() {
  if (!animator) animator = GetComponent<engine::Animator>();
  if (engine::Animator* a = animator.Get()) a->SetBool("WaitingSpin", true);
}

}  // namespace rebus
