#pragma once

#include "apps/sdl_backend/text_renderer.h"
#include "apps/sdl_backend/texture_cache.h"
#include "engine/render_list.h"

struct SDL_Renderer;

namespace engine {
class Engine;
}

namespace engine::sdl {

// Draws the engine's render lists with an SDL renderer (a window's or a software one): sprites tinted,
// faded, flipped and rotated about their pivot; texts centred vertically on their object, anchored by
// their alignment (left edge, centre or right edge; with a wrap width, the edges of a box that wide
// centred on the object). Coordinates are the list's logical screen (720 x 1280 by default).
class FrameRenderer : public Renderer {
 public:
  FrameRenderer(SDL_Renderer* renderer, Assets& assets, FontSetup fonts);

  // Clears to the list's background and draws every item (does not present).
  void Render(const RenderList& list) override;
  // Draws the engine's current frame: learns the pixel size of sprite files not loaded yet, then renders.
  void DrawFrame(Engine& engine);
  // Output pixels per logical pixel (a window larger than its logical size): text is rendered that sharp.
  void SetPixelScale(float scale) { pixelScale_ = scale > 0 ? scale : 1.f; }

  TextRenderer& text() { return text_; }
  TextureCache& textures() { return textures_; }

 private:
  void DrawSprite(const DrawItem& item, float ppu, const RenderList& list);
  void DrawText(const DrawItem& item, float ppu, const RenderList& list);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextRenderer text_;
  float pixelScale_ = 1.f;
};

}  // namespace engine::sdl
