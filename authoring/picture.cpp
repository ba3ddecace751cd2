#include "authoring/picture.h"

#include <fmt/format.h>

#include "engine/engine.h"

namespace PictavoNewMode {

PictureData::PictureData(platform::Image image) : width_(image.width), height_(image.height) {
  engine::Engine* running = engine::Engine::TryGet();
  if (!running) {
    own_ = std::move(image.pixels);
    return;
  }
  // The address is unique while the picture lives, and the sprite lives exactly as long.
  sprite_ = fmt::format("authoring/picture/{}", static_cast<const void*>(this));
  running->assets().RegisterSprite(sprite_,
                                   engine::SpriteAsset{"", width_, height_, std::move(image.pixels)});
}

PictureData::~PictureData() {
  if (sprite_.empty()) return;
  if (engine::Engine* running = engine::Engine::TryGet()) running->assets().RemoveSprite(sprite_);
}

platform::Image PictureData::ToImage() const {
  platform::Image image{width_, height_, own_};
  if (sprite_.empty()) return image;
  engine::Engine* running = engine::Engine::TryGet();
  const engine::SpriteAsset* asset = running ? running->assets().FindSprite(sprite_) : nullptr;
  if (!asset || asset->rgba.size() != static_cast<size_t>(width_) * height_ * 4) return {};
  image.pixels = asset->rgba;
  return image;
}

Picture MakePicture(platform::Image image) {
  if (image.Empty()) return nullptr;
  return std::make_shared<const PictureData>(std::move(image));
}

}  // namespace PictavoNewMode
