/*
 * Ties the button's touch reaction, its marker and its tint to one flag, computing the tint from
 * the colour captured in Awake.
 */
#include "shell/button_4card_mode_state_changer.h"

#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"

namespace rebus {

void Button4CardModeStateChanger::Awake() {
  if (!button) button = GetComponent<engine::Button>();
  if (!sprite) sprite = GetComponent<engine::SpriteRenderer>();
  base_ = sprite ? sprite->color : engine::Color::White();
}

void Button4CardModeStateChanger::EnableMode(bool active) {
  enabled_ = active;
  if (button) button->interactable = active;
  if (noInternet) noInternet->SetActive(!active);
  if (sprite) {
    // Tinting base_ rather than the current colour keeps repeated calls stable: alpha 1 dims to
    // 0.6 and stays there instead of falling to 0.36.
    const engine::Color tint = active ? visible : transparent;
    sprite->color = {base_.r * tint.r, base_.g * tint.g, base_.b * tint.b, base_.a * tint.a};
  }
}

}  // namespace rebus
