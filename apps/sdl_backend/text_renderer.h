#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/text_mesh.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {
class Assets;
}

namespace engine::sdl {

// Where the fonts are: the letters' font folder (DejaVuSans.ttf, DejaVuSans-Bold.ttf) and the colour emoji
// font file.
// The defaults are where Debian's fonts-dejavu-core and fonts-noto-color-emoji put them.
struct FontSetup {
  std::string fontDir = "/usr/share/fonts/truetype/dejavu";
  std::string emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};

// One text to draw, in output pixels.
struct TextRequest {
  std::string_view text;
  std::string_view font;  // asset key of a font; empty: DejaVuSans
  int lineHeight = 0;     // pixels from one line to the next
  int wrapWidth = 0;      // pixels; 0: only '\n' breaks lines
  TextAlignment alignment = TextAlignment::Center;
  std::uint8_t r = 255, g = 255,
               b = 255;  // letters' colour; emoji keep theirs, alpha is applied when drawing
};

// A drawn text: a texture holding every line (aligned inside `width`).
struct TextImage {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// Renders texts with SDL_ttf into textures, split into runs per font (letters from DejaVu, emoji from the
// colour emoji font's one strike, scaled to the line), wrapped and aligned. Textures are cached by (text,
// font, size, colour, wrap width, alignment) and dropped when unused for `kKeepFrames` frames.
class TextRenderer {
 public:
  static constexpr int kKeepFrames = 90;

  TextRenderer(SDL_Renderer* renderer, Assets& assets, FontSetup fonts);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // The image of a text (nullptr when empty or no font loads; the failure is logged once).
  const TextImage* Get(const TextRequest& request);
  // Renders a text to a new ARGB surface (the caller frees it), nullptr on failure.
  SDL_Surface* RenderSurface(const TextRequest& request);
  // Ends a frame: drops the textures not used for a while.
  void EndFrame();
  // Textures held now.
  size_t cachedCount() const { return cache_.size(); }
  // Textures rendered since the start (cache misses).
  size_t renderCount() const { return renders_; }

 private:
  struct Face {
    TTF_Font* font = nullptr;
    float lineSkipPerPoint = 1.f;  // line skip / point size
    int size = 0;                  // the point size set last
  };
  using Key = std::tuple<std::string, std::string, int, int, int, std::uint32_t>;
  struct Cached {
    TextImage image;
    std::uint64_t lastUsed = 0;
  };

  Face* LetterFace(std::string_view font);
  Face* OpenFace(const std::string& path);
  TTF_Font* EmojiFont();
  // The letter font at the point size giving the line height.
  TTF_Font* Sized(Face& face, int lineHeight);
  float Measure(TTF_Font* letters, std::string_view line);
  SDL_Surface* RenderLine(TTF_Font* letters, std::string_view line, std::uint8_t r, std::uint8_t g,
                          std::uint8_t b);

  SDL_Renderer* renderer_;
  Assets& assets_;
  FontSetup fonts_;
  std::map<std::string, Face, std::less<>> faces_;  // by file path; a null font: failed to open
  TTF_Font* emoji_ = nullptr;
  bool emojiTried_ = false;
  std::map<Key, Cached> cache_;
  std::uint64_t frame_ = 0;
  size_t renders_ = 0;
  bool ttfReady_ = false;
};

}  // namespace engine::sdl
