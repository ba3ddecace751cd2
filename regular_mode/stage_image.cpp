/*
 * Looks up the mark's sprite renderer afresh on each call, caching nothing.
 */
#include "regular_mode/stage_image.h"

#include "engine/game_object.h"
#include "engine/sprite_renderer.h"

namespace rebus {

engine::SpriteRenderer* StageImage::sprite() const {
  return GetComponent<engine::SpriteRenderer>();
}

}  // namespace rebus
