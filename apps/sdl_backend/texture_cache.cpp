#include "apps/sdl_backend/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/assets.h"
#include "platform/log.h"

namespace engine::sdl {
namespace {

// A hash of up to 512 spots of the pixels: tells a re-registered buffer that reuses the old address apart
// from the old one without reading all of it.
std::uint64_t SampleHash(const std::vector<std::uint8_t>& rgba) {
  std::uint64_t h = 1469598103934665603ull ^ rgba.size();
  if (rgba.empty()) return h;
  const size_t step = rgba.size() / 512 + 1;
  for (size_t i = 0; i < rgba.size(); i += step) h = (h ^ rgba[i]) * 1099511628211ull;
  return h;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Assets& assets) : renderer_(renderer), assets_(assets) {}

TextureCache::~TextureCache() {
  Clear();
}

void TextureCache::Clear() {
  for (auto& [name, e] : entries_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
  }
  entries_.clear();
}

void TextureCache::DropRemoved() {
  if (sweptVersion_ == assets_.version()) return;
  sweptVersion_ = assets_.version();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (assets_.FindSprite(it->first)) {
      ++it;
      continue;
    }
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    it = entries_.erase(it);
  }
}

SDL_Texture* TextureCache::Load(const std::string& name, Entry& e) {
  if (e.texture) SDL_DestroyTexture(e.texture);
  e.texture = nullptr;
  const SpriteAsset* asset = assets_.FindSprite(name);
  if (!asset) return nullptr;
  e.path = asset->path;
  e.pixels = asset->rgba.data();
  e.bytes = asset->rgba.size();
  e.sample = SampleHash(asset->rgba);
  e.width = asset->width;
  e.height = asset->height;
  if (!asset->rgba.empty()) {
    const size_t need = static_cast<size_t>(asset->width) * static_cast<size_t>(asset->height) * 4;
    if (asset->width <= 0 || asset->height <= 0 || asset->rgba.size() < need) {
      platform::Logf("sprite {}: {} bytes do not hold {} x {} pixels", name, asset->rgba.size(), asset->width,
                     asset->height);
      return nullptr;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(asset->rgba.data()), asset->width,
                                           asset->height, 32, asset->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s) {
      e.texture = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_FreeSurface(s);
    }
  } else if (!asset->path.empty()) {
    e.texture = IMG_LoadTexture(renderer_, asset->path.c_str());
  }
  if (!e.texture) {
    platform::Logf("sprite {}: cannot load {}: {}", name, asset->path.empty() ? "pixels" : asset->path,
                   SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  return e.texture;
}

SDL_Texture* TextureCache::Get(std::string_view sprite) {
  auto it = entries_.find(sprite);
  if (it == entries_.end()) {
    if (!assets_.FindSprite(sprite)) return nullptr;  // unknown names are not kept
    it = entries_.emplace(std::string(sprite), Entry{}).first;
    it->second.checkedVersion = assets_.version();
    return Load(it->first, it->second);
  }
  Entry& e = it->second;
  if (e.checkedVersion != assets_.version()) {
    // Something was registered since: reload only when this asset itself changed.
    e.checkedVersion = assets_.version();
    const SpriteAsset* a = assets_.FindSprite(sprite);
    const bool same = a ? (a->path == e.path && a->rgba.data() == e.pixels && a->rgba.size() == e.bytes &&
                           SampleHash(a->rgba) == e.sample &&
                           (a->rgba.empty() || (a->width == e.width && a->height == e.height)))
                        : (e.texture == nullptr && e.path.empty() && e.bytes == 0);
    if (!same) return Load(it->first, e);
  }
  return e.texture;
}

bool TextureCache::ResolveSize(std::string_view sprite) {
  const SpriteAsset* asset = assets_.FindSprite(sprite);
  if (!asset || asset->path.empty() || !asset->rgba.empty() || (asset->width > 0 && asset->height > 0)) {
    return false;
  }
  SDL_Texture* t = Get(sprite);
  int w = 0;
  int h = 0;
  if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  SpriteAsset sized = *asset;
  sized.width = w;
  sized.height = h;
  assets_.RegisterSprite(std::string(sprite), std::move(sized));
  // The new registration keeps the same file: mark the entry current so it is not reloaded.
  if (auto it = entries_.find(sprite); it != entries_.end()) {
    it->second.checkedVersion = assets_.version();
    it->second.width = w;
    it->second.height = h;
  }
  return true;
}

}  // namespace engine::sdl
