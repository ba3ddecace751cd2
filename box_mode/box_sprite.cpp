/*
 * Turns decoded images into opaque box pictures and keeps their sprites registered with the
 * engine's assets only while needed. MakeBoxSprite flattens and stores the image, ShowBoxSprite
 * registers it on demand, and the release functions remove it again. The sprite name links these
 * steps, and it comes from the texture's address.
 */
#include "box_mode/box_sprite.h"

#include <cstdint>

#include <fmt/format.h>

#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/sprite_renderer.h"

namespace PictavoNewModeUserPlaymode {
namespace {

// Copies of a picture that share a texture get the same name, so the texture must still be held
// when a sprite is released.
std::string SpriteNameOf(const BoxSprite& picture) {
  return fmt::format("box_picture_{}", static_cast<const void*>(picture.texture.get()));
}

}  // namespace

void ReleaseBoxSprite(const BoxSprite& picture) {
  engine::Engine* eng = engine::Engine::TryGet();
  if (picture.texture && eng) eng->assets().RemoveSprite(SpriteNameOf(picture));
}

void FlattenOnWhite(platform::Image& image) {
  std::uint8_t* p = image.pixels.data();
  const size_t n = image.pixels.size() / 4;
  for (size_t i = 0; i < n; ++i, p += 4) {
    const unsigned a = p[3];
    if (a == 255) continue;
    // Rounds to nearest: black at alpha 128 gives (0 + 32385 + 127) / 255 = 127, and alpha 0 gives
    // 255.
    const unsigned white = 255 * (255 - a);
    for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((p[c] * a + white + 127) / 255);
    p[3] = 255;
  }
}

BoxSprite MakeBoxSprite(platform::Image image) {
  // Flattening comes before the move because the stored texture is const.
  FlattenOnWhite(image);
  BoxSprite picture;
  if (!image.Empty()) picture.texture = std::make_shared<const platform::Image>(std::move(image));
  return picture;
}

void ShowBoxSprite(engine::SpriteRenderer& renderer, BoxSprite& picture) {
  if (!picture) {
    renderer.sprite.clear();
    return;
  }
  engine::Assets& assets = engine::Engine::Get().assets();
  // A picture keeps its name after its sprite is released, so the lookup is what triggers
  // registering it again.
  if (picture.spriteName.empty() || !assets.FindSprite(picture.spriteName)) {
    picture.spriteName = SpriteNameOf(picture);
    engine::SpriteAsset asset;
    asset.width = picture.texture->width;
    asset.height = picture.texture->height;
    asset.rgba = picture.texture->pixels;
    // Replaces a sprite left under this name by a picture that is gone.
    assets.RegisterSprite(picture.spriteName, std::move(asset));
  }
  renderer.sprite = picture.spriteName;
  renderer.pixelsPerUnit = kBoxPicturePixelsPerUnit;
  renderer.pivot = {0.5f, 0.5f};
  renderer.size = {};
}

// Call this before levelsInBox is cleared, since the names are derived from the textures held
// there.
void ReleaseBoxSprites(const BoxSO& box) {
  for (const LevelSO& level : box.levelsInBox) {
    ReleaseBoxSprite(level.levelPreviewImage);
    for (const CardSO& card : level.cards) ReleaseBoxSprite(card.cardSprite);
  }
}

}  // namespace PictavoNewModeUserPlaymode
