/*
 * Gives a sprite's unscaled size; one nonzero axis makes `size` win, otherwise 200 pixels at 100
 * per unit give 2.
 */
#include "engine/sprite_renderer.h"

#include "engine/engine.h"

namespace engine {

Vec2 SpriteRenderer::LocalSize() const {
  if (size.x != 0 || size.y != 0) return size;
  const SpriteAsset* asset = Engine::Get().assets().FindSprite(sprite);
  if (!asset || pixelsPerUnit <= 0) return {};
  return {asset->width / pixelsPerUnit, asset->height / pixelsPerUnit};
}

}  // namespace engine
