#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Assets;
}

namespace engine::sdl {

// Sprite textures of one SDL renderer, made from the engine's sprite assets (files through SDL_image, or
// RGBA pixels made in memory). An asset re-registered under the same name with other pixels or another
// file is reloaded; a file that fails to load is logged once and draws nothing.
class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, Assets& assets);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of a sprite asset (nullptr when unknown or unloadable).
  SDL_Texture* Get(std::string_view sprite);
  // Loads a file-backed asset whose size is still unknown and writes its pixel size into the asset.
  // Returns whether the size became known.
  bool ResolveSize(std::string_view sprite);
  // Drops the textures of assets removed since the last call (cheap while nothing was registered).
  void DropRemoved();
  // Drops every texture.
  void Clear();
  // Textures held now.
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint64_t checkedVersion = 0;
    std::string path;
    const std::uint8_t* pixels = nullptr;
    size_t bytes = 0;
    std::uint64_t sample = 0;  // sampled hash of the pixels
    int width = 0;
    int height = 0;
  };
  SDL_Texture* Load(const std::string& name, Entry& entry);

  SDL_Renderer* renderer_;
  Assets& assets_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::uint64_t sweptVersion_ = 0;
};

}  // namespace engine::sdl
