/*
 * Resizes a sprite renderer to fit its box once per change of sprite, remembering the last sprite
 * it handled.
 */
#include "authoring/fit_picture.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"

namespace PictavoNewMode {

engine::Vec2 FittedSize(engine::Vec2 box, int width, int height) {
  if (width <= 0 || height <= 0) return box;
  // The smaller ratio wins, so neither side leaves the box: 200 × 100 in a 1 × 1 box scales by
  // 0.005 to 1 × 0.5.
  const float scale = std::min(box.x / static_cast<float>(width), box.y / static_cast<float>(height));
  return {static_cast<float>(width) * scale, static_cast<float>(height) * scale};
}

void FitPicture::Update() {
  auto* renderer = GetComponent<engine::SpriteRenderer>();
  if (!renderer || renderer->sprite == fitted_) return;
  fitted_ = renderer->sprite;
  const engine::SpriteAsset* asset = engine::Engine::Get().assets().FindSprite(renderer->sprite);
  renderer->size = asset ? FittedSize(box, asset->width, asset->height) : box;
}

}  // namespace PictavoNewMode
