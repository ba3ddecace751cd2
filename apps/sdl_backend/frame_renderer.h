#pragma once

#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <cstdint>
#include <vector>

#include "apps/sdl_backend/screen_view.h"
#include "apps/sdl_backend/text_renderer.h"
#include "apps/sdl_backend/texture_cache.h"
#include "engine/render_list.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Engine;
}

namespace engine::sdl {

// How the frame renderer asks SDL to draw.
enum class DrawPaths {
  // Skips what lies off screen or under an opaque full-screen picture, fills solid sprites as rectangles;
  // on a software renderer also copies kept scaled and turned pictures, clips large scaled copies to the
  // screen and keeps the bottom items that stay the same from frame to frame drawn in a layer.
  Fast,
  // One plain SDL copy an item, as SDL would draw the list unaided: the reference the fast paths match.
  Plain,
};

// Draws the engine's render lists with an SDL renderer (a window's or a software one): sprites tinted,
// faded, flipped and rotated about their pivot; texts centred vertically on their object, anchored by
// their alignment (left edge, centre or right edge; with a wrap width, the edges of a box that wide
// centred on the object). The list's logical screen (720 x 1280 by default) is drawn where the view puts
// it on the output; nothing is drawn outside it.
class FrameRenderer : public Renderer {
 public:
  FrameRenderer(SDL_Renderer* renderer, Assets& assets, FontSetup fonts, DrawPaths paths = DrawPaths::Fast);
  ~FrameRenderer() override;
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Clears to the list's background and draws every item (does not present).
  void Render(const RenderList& list) override;
  // Draws the engine's current frame: learns the pixel size of sprite files not loaded yet, then renders.
  void DrawFrame(Engine& engine);
  // Where the logical screen lands on the output (default: at its own size in the top-left corner). Text
  // is rendered at the view's scale, so it stays sharp in a larger window.
  void SetView(ScreenView view) { view_ = view.scale > 0 ? view : ScreenView{}; }

  TextRenderer& text() { return text_; }
  TextureCache& textures() { return textures_; }
  // Items the still layer holds now (0: none).
  size_t stillItems() const { return layer_.valid ? layer_.items : 0; }

 private:
  // One item placed on the output.
  struct Placed;
  // A solid rectangle in logical pixels (a text's cursor or highlight).
  void PlaceMark(const SDL_FRect& logical, SDL_Color colour);
  struct Placed {
    enum class Kind { Fill, Copy, CopyRotated };
    Kind kind = Kind::Copy;
    SDL_Texture* texture = nullptr;  // null until first drawn from a software renderer's pixels
    SDL_FRect dst{};
    SDL_FPoint center{};  // of rotation, relative to dst
    int flip = 0;
    float rotation = 0;    // degrees counter-clockwise
    int textureWidth = 0;  // pixels
    int textureHeight = 0;
    const char* sprite = nullptr;   // asset key, for scaled copies
    const void* picture = nullptr;  // what it shows: the sprite's picture or the text's image
    bool opaque = false;            // covers what is under it wherever it draws
    SDL_Color colour{};             // tint, or the fill's colour
  };
  // What a frame starts from; with the same start, items that look the same draw the same pixels.
  struct Start {
    SDL_Rect screen{};
    SDL_Rect output{};
    bool clear = true;
    SDL_Color background{};
    size_t first = 0;  // the first item drawn
  };
  // The bottom items unchanged since the last frame, drawn once into a texture of the output's size and
  // copied whole while they stay so.
  struct StillLayer {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    bool valid = false;
    size_t items = 0;  // from the start's first item
    Start start;
    std::uint64_t releases = 0;  // sprite pictures reloaded or let go by then
  };

  void PlaceSprite(const DrawItem& item, float ppu, const RenderList& list);
  void PlaceText(const DrawItem& item, float ppu, const RenderList& list);
  void DrawPlain(Placed& p);
  void DrawFast(Placed& p);
  // The item's texture, made on first use.
  bool EnsureTexture(Placed& p);
  // Copies a texture of w × h pixels scaled into an output rectangle, only the part on the screen.
  void CopyClipped(SDL_Texture* texture, int w, int h, const SDL_Rect& dst);
  bool Visible(const Placed& p) const;
  bool Covers(const Placed& p, const SDL_Rect& area) const;
  // Keeps the still layer up to date for this frame; the first item left to draw.
  size_t UseStillLayer(const Start& start);
  bool DrawStillLayer(const Start& start, size_t items);
  void Clear(SDL_Color background);
  std::uint64_t Releases() const;

  SDL_Renderer* renderer_;
  DrawPaths paths_;
  TextureCache textures_;
  TextRenderer text_;
  ScreenView view_;
  SDL_Rect screen_{};  // the logical screen on the output, in output pixels
  SDL_Rect output_{};  // the whole output
  std::vector<Placed> placed_;
  std::vector<Placed> lastPlaced_;  // the last frame's, from its first item drawn
  Start lastStart_;
  StillLayer layer_;
};

}  // namespace engine::sdl
