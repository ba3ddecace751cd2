/*
 * Plays the explanation on the locked daily button as one coroutine: ShowNotUnlockedText sets
 * opened and starts Run, which shows the blocker, fades the background in, types the text, waits,
 * fades out and calls HideText. HideText resets opened, so taps in between are ignored and a later
 * one plays the sequence from the start.
 */
#include "daily/daily_not_unlocked.h"

#include "daily/calendar_text.h"
#include "daily/daily_scene.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "platform/text.h"

namespace rebus {

using daily::Show;

void DailyNotUnlocked::ShowNotUnlockedText() {
  if (opened) return;
  opened = true;
  StartTask(Run());
}

engine::Task DailyNotUnlocked::Run() {
  Show(blockingCollider, true);
  if (dailyNotUnlockedSprite) {
    Show(&dailyNotUnlockedSprite->gameObject(), true);
    dailyNotUnlockedSprite->color = backgroundTransparentColor;
    engine::DoColor(*dailyNotUnlockedSprite, backgroundDefColor, 0.5f)
        .SetTarget(&dailyNotUnlockedSprite->gameObject());
  }
  if (dailyNotUnlockedText) {
    engine::GameObject& text = dailyNotUnlockedText->gameObject();
    Show(&text, true);
    dailyNotUnlockedText->text.clear();
    engine::DoScale(text.transform(), targetScale, 0.3f).SetTarget(&text);
  }
  co_await TypeCharacters(dailyNotUnlockedText, kText, typingSpeed);
  const double characters = static_cast<double>(platform::Utf8Length(kText));
  // For the 40 characters of kText at 0.02 s each this is 0.8 / 3 + 1.5, about 1.77 s of reading
  // time after the typing.
  co_await engine::WaitSeconds(typingSpeed * characters / 3.0 + 1.5);
  if (dailyNotUnlockedSprite)
    engine::DoColor(*dailyNotUnlockedSprite, backgroundTransparentColor, 0.3f)
        .SetTarget(&dailyNotUnlockedSprite->gameObject());
  if (dailyNotUnlockedText)
    engine::DoScale(dailyNotUnlockedText->transform(), 0.f, 0.3f)
        .SetTarget(&dailyNotUnlockedText->gameObject());
  // Matches the 0.3 s of both closing tweens, so they play out before the objects are hidden.
  co_await engine::WaitSeconds(0.3);
  HideText();
}

void DailyNotUnlocked::HideText() {
  if (dailyNotUnlockedText) {
    dailyNotUnlockedText->transform().SetLocalScale(engine::Vec3(0.f, 0.f, 0.f));
    Show(&dailyNotUnlockedText->gameObject(), false);
  }
  if (dailyNotUnlockedSprite) Show(&dailyNotUnlockedSprite->gameObject(), false);
  Show(blockingCollider, false);
  opened = false;
}

// Clears opened along with the visuals; left true, it would make ShowNotUnlockedText ignore later
// taps.
void DailyNotUnlocked::OnDisable() {
  if (opened) HideText();
}

}  // namespace rebus
