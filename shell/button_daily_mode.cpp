/*
 * Combines two conditions, the stored unlock and the connection passed to EnableMode, into one
 * usable state for the daily button. Awake captures the original colours and applies the unlock
 * alone; later EnableMode calls read the store again and add the connection. Both end in
 * SetDailyButtonColor, which sets the tints, the touch reaction and the locked overlay.
 */
#include "shell/button_daily_mode.h"

#include "core/prefs_keys.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"

namespace rebus {

namespace {
engine::Color Tinted(engine::Color base, engine::Color tint) {
  return {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a};
}
}  // namespace

void ButtonDailyMode::Awake() {
  if (!BTNDaily) BTNDaily = GetComponent<engine::Button>();
  if (!sprite) sprite = GetComponent<engine::SpriteRenderer>();
  spriteBase_ = sprite ? sprite->color : engine::Color::White();
  // Entry i of textBase_ belongs to text i, so the texts must be in place before Awake.
  for (engine::TextMesh* text : dailyBannerTexts) textBase_.push_back(text->color);
  tutorWasShown = ReadUnlocked();
  SetDailyButtonColor(tutorWasShown);
}

bool ButtonDailyMode::ReadUnlocked() const {
  const engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
  return prefs && prefs->HasKey(keys::kOrigModeFirstTutorial) &&
         prefs->GetInt(keys::kOrigModeFirstTutorial) != 0;
}

void ButtonDailyMode::SetDailyButtonColor(bool active) {
  const engine::Color tint = active ? visible : transparent;
  if (sprite) sprite->color = Tinted(spriteBase_, tint);
  for (size_t i = 0; i < dailyBannerTexts.size() && i < textBase_.size(); ++i) {
    dailyBannerTexts[i]->color = Tinted(textBase_[i], tint);
  }
  if (BTNDaily) BTNDaily->interactable = active;
  // Follows the unlock, not active: an unlocked button that is offline is dimmed without this
  // overlay.
  if (BTNDailyNotUnlocked) BTNDailyNotUnlocked->SetActive(!tutorWasShown);
}

void ButtonDailyMode::EnableMode(bool active) {
  tutorWasShown = ReadUnlocked();
  const bool usable = tutorWasShown && active;
  if (noInternetDaily) noInternetDaily->SetActive(!active);
  SetDailyButtonColor(usable);
}

bool ButtonDailyMode::modeEnabled() const {
  return BTNDaily && BTNDaily->interactable;
}

}  // namespace rebus
