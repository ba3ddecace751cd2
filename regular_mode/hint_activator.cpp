/*
 * Dims or restores a hint button by setting alpha on colours captured from its own renderers, so
 * repeated calls do not build on each other.
 */
#include "regular_mode/hint_activator.h"

#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"

namespace rebus {

void HintActivator::Show(HintButton& hint, bool available) {
  // A count mismatch, as on the first call with empty lists, triggers the capture; later calls
  // work from the stored colours.
  if (hint.spriteColors.size() != hint.sprites.size()) {
    hint.spriteColors.clear();
    for (auto* s : hint.sprites) hint.spriteColors.push_back(s->color);
  }
  if (hint.textColors.size() != hint.texts.size()) {
    hint.textColors.clear();
    for (auto* t : hint.texts) hint.textColors.push_back(t->color);
  }
  const float alpha = available ? 1.f : 0.4f;
  if (hint.button) hint.button->interactable = available;
  for (size_t i = 0; i < hint.sprites.size(); ++i)
    hint.sprites[i]->color = hint.spriteColors[i].WithAlpha(alpha);
  for (size_t i = 0; i < hint.texts.size(); ++i) hint.texts[i]->color = hint.textColors[i].WithAlpha(alpha);
}

void HintButtonScript::OnEnable() {
  if (priceObject) priceObject->SetActive(true);
}

}  // namespace rebus
