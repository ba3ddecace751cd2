#pragma once

#include <SDL_pixels.h>

#include <cstdint>
#include <memory>
#include <string>

#include "apps/sdl_backend/text_renderer.h"
#include "platform/image.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {
class Engine;
}

namespace engine::sdl {

class FrameRenderer;

// The pixel format of offscreen canvases: the one SDL's software renderer has fast tinted copies for.
inline constexpr std::uint32_t kCanvasPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// Draws frames without a display: SDL's software renderer on a surface of the engine's screen size. Keep
// one to take many pictures (textures and texts stay cached between them).
class OffscreenCanvas {
 public:
  explicit OffscreenCanvas(Engine& engine, FontSetup fonts = {});
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  // Draws the engine's current frame (no game time passes); its RGBA pixels, rows from the top. An empty
  // image (logged) when the canvas cannot be made.
  platform::Image Capture();

 private:
  bool Ensure(int width, int height);
  void Release();

  Engine& engine_;
  FontSetup fonts_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameRenderer> frame_;
};

// Draws the engine's current frame with the software renderer; the pixels, empty (logged) on failure.
platform::Image RenderToImage(Engine& engine, const FontSetup& fonts = {});
// Draws the engine's current frame and writes it to `path` as PNG. Returns the error text, empty on success.
std::string RenderToPng(Engine& engine, const std::string& path, const FontSetup& fonts = {});

}  // namespace engine::sdl
