/*
 * Draws the engine's current frame into memory and hands back its pixels. A capture reads the
 * screen size, builds or reuses a surface, renderer and frame renderer of that size, draws, then
 * copies the pixels out. The free functions make a canvas for one picture, so nothing stays cached
 * between their calls.
 */
#include "apps/sdl_backend/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include "apps/sdl_backend/frame_renderer.h"
#include "engine/engine.h"
#include "platform/device.h"
#include "platform/log.h"

namespace engine::sdl {

OffscreenCanvas::OffscreenCanvas(Engine& engine, FontSetup fonts)
    : engine_(engine), fonts_(std::move(fonts)) {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

OffscreenCanvas::~OffscreenCanvas() {
  Release();
  IMG_Quit();
}

void OffscreenCanvas::Release() {
  // The frame renderer holds textures of the renderer, which draws into the surface, so they go in
  // that order.
  frame_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = nullptr;
}

bool OffscreenCanvas::Ensure(int width, int height) {
  if (surface_ && surface_->w == width && surface_->h == height) return true;
  Release();
  // SDL reads this hint when a texture is created, so it must come before the first one; "1" is
  // linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kCanvasPixelFormat);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    platform::Logf("screenshot: no software renderer: {}", SDL_GetError());
    Release();
    return false;
  }
  frame_ = std::make_unique<FrameRenderer>(renderer_, engine_.assets(), fonts_);
  return true;
}

platform::Image OffscreenCanvas::Capture() {
  const Vec2 size = engine_.screenSize();
  const int w = static_cast<int>(size.x);
  const int h = static_cast<int>(size.y);
  if (w <= 0 || h <= 0 || !Ensure(w, h)) return {};
  frame_->DrawFrame(engine_);
  // SDL may batch draw calls; this runs them before the surface is read.
  SDL_RenderFlush(renderer_);
  platform::Image image;
  image.width = w;
  image.height = h;
  image.pixels.resize(static_cast<size_t>(w) * h * 4);
  SDL_LockSurface(surface_);
  // Source rows may be padded, hence the surface's pitch; the image is packed, so 720 pixels make
  // a 2880-byte row.
  SDL_ConvertPixels(w, h, surface_->format->format, surface_->pixels, surface_->pitch, SDL_PIXELFORMAT_RGBA32,
                    image.pixels.data(), w * 4);
  SDL_UnlockSurface(surface_);
  return image;
}

platform::Image RenderToImage(Engine& engine, const FontSetup& fonts) {
  OffscreenCanvas canvas(engine, fonts);
  return canvas.Capture();
}

std::string RenderToPng(Engine& engine, const std::string& path, const FontSetup& fonts) {
  const platform::Image image = RenderToImage(engine, fonts);
  if (image.Empty()) return "the frame could not be drawn";
  const std::string png = platform::EncodePng(image);
  if (png.empty()) return "the frame could not be encoded as PNG";
  if (!platform::WriteWholeFile(path, png)) return "cannot write " + path;
  return {};
}

}  // namespace engine::sdl
