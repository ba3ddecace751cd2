#include "authoring/picture.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "engine/engine.h"

namespace PictavoNewMode {
namespace {

// A sprite key drawn from the picture's size and a sample of its pixels, so that the same pictures made in
// the same order get the same keys in every run; a key in use gets a number after it.
std::string FreeSpriteKey(const engine::Assets& assets, int width, int height,
                          const std::vector<std::uint8_t>& pixels) {
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](std::uint64_t value) {
    hash ^= value;
    hash *= 1099511628211ull;
  };
  mix(static_cast<std::uint64_t>(width));
  mix(static_cast<std::uint64_t>(height));
  const size_t step = std::max<size_t>(1, pixels.size() / 4096);
  for (size_t i = 0; i < pixels.size(); i += step) mix(pixels[i]);
  const std::string base = fmt::format("authoring/picture/{:016x}", hash);
  std::string key = base;
  for (int n = 2; assets.FindSprite(key); ++n) key = fmt::format("{}-{}", base, n);
  return key;
}

}  // namespace

PictureData::PictureData(platform::Image image) : width_(image.width), height_(image.height) {
  engine::Engine* running = engine::Engine::TryGet();
  if (!running) {
    own_ = std::move(image.pixels);
    return;
  }
  // The key is free while the picture lives, and the sprite lives exactly as long.
  sprite_ = FreeSpriteKey(running->assets(), width_, height_, image.pixels);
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
