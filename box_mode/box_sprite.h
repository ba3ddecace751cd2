#pragma once

#include "core/box_assets.h"
#include "platform/image.h"

namespace engine {
class SpriteRenderer;
}

namespace PictavoNewModeUserPlaymode {

// Pixels per world unit of every box picture.
inline constexpr float kBoxPicturePixelsPerUnit = 50.f;

// A picture over a decoded image, laid on white (save files keep pictures as JPEG, which has no alpha: a
// see-through corner would come back black); an empty picture when the image is empty.
BoxSprite MakeBoxSprite(platform::Image image);
// Lays the image's see-through pixels on white; the image is then opaque.
void FlattenOnWhite(platform::Image& image);
// Draws the picture with the renderer (whole texture, pivot at the centre, 50 pixels per unit), registering
// its sprite with the engine's assets when it is first shown.
void ShowBoxSprite(engine::SpriteRenderer& renderer, BoxSprite& picture);
// Removes the picture's sprite from the engine's assets.
void ReleaseBoxSprite(const BoxSprite& picture);
// Removes the sprites of every picture of the box from the engine's assets (when its content is dropped).
void ReleaseBoxSprites(const BoxSO& box);

}  // namespace PictavoNewModeUserPlaymode
