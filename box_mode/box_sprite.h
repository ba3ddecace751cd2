#pragma once

#include "box_mode/box_assets.h"
#include "platform/image.h"

namespace engine {
class SpriteRenderer;
}

namespace PictavoNewModeUserPlaymode {

// Pixels per world unit of every box picture.
inline constexpr float kBoxPicturePixelsPerUnit = 50.f;

// A picture over a decoded image; an empty picture when the image is empty.
BoxSprite MakeBoxSprite(platform::Image image);
// Draws the picture with the renderer (whole texture, pivot at the centre, 50 pixels per unit), registering
// its sprite with the engine's assets when it is first shown.
void ShowBoxSprite(engine::SpriteRenderer& renderer, BoxSprite& picture);
// Removes the sprites of every picture of the box from the engine's assets (when its content is dropped).
void ReleaseBoxSprites(const BoxSO& box);

}  // namespace PictavoNewModeUserPlaymode
