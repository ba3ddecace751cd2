#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
class Assets;
}

namespace engine::sdl {

// A picture made from a sprite's for one way of drawing it: the texture, and where its top left lies from the
// top left of the rectangle it was made for (pixels).
struct DrawnCopy {
  SDL_Texture* texture = nullptr;
  int offsetX = 0;
  int offsetY = 0;
  int width = 0;  // pixels
  int height = 0;
};

// How a sprite is drawn: its size on the output, and the turn and flip SDL gives it.
struct CopyShape {
  int w = 0;  // pixels
  int h = 0;
  double angle = 0;   // degrees clockwise, as SDL takes them
  float centerX = 0;  // the turn's centre, pixels from the rectangle's top left
  float centerY = 0;
  int flip = 0;  // SDL_RendererFlip bits
  bool operator==(const CopyShape&) const = default;
};

// A sprite's picture as the frame renderer sees it.
struct SpriteTexture {
  SDL_Texture* texture = nullptr;  // made on first use on a software renderer
  int width = 0;                   // pixels
  int height = 0;
  bool opaque = false;  // every pixel has alpha 255
  // Every pixel is opaque and of this colour (ARGB): drawn as a filled rectangle.
  std::optional<std::uint32_t> solid;
};

// Sprite textures of one SDL renderer, made from the engine's sprite assets (files through SDL_image, or
// RGBA pixels made in memory), in ARGB8888 (the format SDL's software renderer blends fastest). An asset
// re-registered under the same name with other pixels or another file is reloaded; a file that fails to
// load is logged once and draws nothing.
//
// On a software renderer it also keeps copies scaled (and turned) as they are drawn, so that a frame copies
// pixels instead of scaling and turning them (SDL does that through temporary surfaces on every copy
// otherwise). A copy asked for in one frame only (a zoom animation asks for another shape every frame) is let
// go after the next; one asked for again lives until unused for kKeepFrames frames. A turned copy is made
// only once the same turn is asked for in a second frame running.
class TextureCache {
 public:
  static constexpr int kKeepFrames = 90;
  // Larger copies are not kept (pixels).
  static constexpr long kMaxCopyPixels = 4L << 20;

  TextureCache(SDL_Renderer* renderer, Assets& assets);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The picture of a sprite asset (nullptr when unknown or unloadable); on a software renderer its texture
  // may not be made yet (Get makes it).
  const SpriteTexture* Find(std::string_view sprite);
  // The texture of a sprite asset, made when missing (nullptr when unknown or unloadable).
  SDL_Texture* Get(std::string_view sprite);
  // A copy of the sprite scaled (and turned) as SDL would draw it in that shape, to be copied unscaled with
  // the tint; an empty copy when none is made (not a software renderer, too large).
  DrawnCopy Drawn(std::string_view sprite, const CopyShape& shape);
  // Loads a file-backed asset whose size is still unknown and writes its pixel size into the asset.
  // Returns whether the size became known.
  bool ResolveSize(std::string_view sprite);
  // Drops the textures of assets removed since the last call (cheap while nothing was registered).
  void DropRemoved();
  // Ends a frame: lets go of drawn copies not used for a while.
  void EndFrame();
  // Drops every texture.
  void Clear();
  // Textures held now (one a sprite, drawn copies not counted).
  size_t size() const { return entries_.size(); }
  // Drawn copies held now.
  size_t copyCount() const;
  // Sprite pictures let go or reloaded since the start (a picture's address may then be reused).
  std::uint64_t releaseCount() const { return releases_; }
  // Whether this renderer draws in software (drawn copies are kept only then).
  bool software() const { return software_; }

 private:
  struct KeptCopy {
    CopyShape shape;
    DrawnCopy copy;
    std::uint64_t lastUsed = 0;  // frame
    int frames = 0;              // frames it was used in
  };
  struct SeenTurn {
    CopyShape shape;
    std::uint64_t frame = 0;
  };
  struct Entry {
    SpriteTexture picture;
    SDL_Surface* source = nullptr;  // ARGB8888 pixels, kept on a software renderer
    std::uint64_t checkedVersion = 0;
    std::string path;
    const std::uint8_t* pixels = nullptr;
    size_t bytes = 0;
    std::uint64_t sample = 0;  // sampled hash of the pixels
    int assetWidth = 0;
    int assetHeight = 0;
    bool smooth = true;  // the asset's filtering
    std::vector<KeptCopy> copies;
    std::vector<SeenTurn> turnsSeen;  // turns drawn plain in the last frame, not copied yet
  };
  Entry* Current(std::string_view sprite);
  bool Load(const std::string& name, Entry& entry);
  void Release(Entry& entry);
  bool MakeTexture(Entry& entry);
  DrawnCopy Make(Entry& entry, const CopyShape& shape);

  SDL_Renderer* renderer_;
  Assets& assets_;
  bool software_ = false;
  std::map<std::string, Entry, std::less<>> entries_;
  std::uint64_t sweptVersion_ = 0;
  std::uint64_t frame_ = 1;
  std::uint64_t releases_ = 0;
};

}  // namespace engine::sdl
