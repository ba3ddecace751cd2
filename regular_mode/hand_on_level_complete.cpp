/*
 * Enabling the component stores the preference and starts a task that swipes the hand and then
 * switches its object off, so one activation gives one run of two 0.75 s swipes at the default
 * length.
 */
#include "regular_mode/hand_on_level_complete.h"

#include "core/prefs_keys.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/tween_shortcuts.h"

namespace rebus {

void HandOnLevelComplete::OnEnable() {
  if (engine::PlayerPrefs* prefs = engine::Engine::Get().prefs()) prefs->SetInt(keys::kHandOnLC, 1);
  StartTask(Play());
}

engine::Task HandOnLevelComplete::Play() {
  // The hand swipes left twice over the clip's length.
  const engine::Vec3 start = transform().localPosition();
  engine::DoLocalMoveX(transform(), start.x - 1.5f, animationLength / 2)
      .SetLoops(2, engine::LoopType::Restart)
      .SetEase(engine::Ease::InOutSine)
      .SetTarget(&gameObject());
  co_await engine::WaitSeconds(animationLength);
  // Each swipe ends 1.5 units to the left, so the start position is restored for the next
  // activation.
  transform().SetLocalPosition(start);
  gameObject().SetActive(false);
}

}  // namespace rebus
