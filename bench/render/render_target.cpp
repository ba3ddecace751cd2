/*
 * Opens an SDL software renderer on an offscreen surface or on a window. Open fills the target
 * step by step and returns null on failure, leaving the destructor to free whatever was already
 * made. A frame is drawn through the renderer, read back if wanted, then ended with Present.
 */
#include "bench/render/render_target.h"

#include <SDL.h>

#include <cstdio>

#include "apps/sdl_backend/offscreen.h"
#include "apps/sdl_backend/window_renderer.h"

namespace renderbench {

std::unique_ptr<RenderTarget> RenderTarget::Open(bool window, int width, int height) {
  std::unique_ptr<RenderTarget> target(new RenderTarget());
  target->width_ = width;
  target->height_ = height;
  // SDL reads this hint when a texture is created, so it is set before any exist.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (window) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "no video: %s\n", SDL_GetError());
      return nullptr;
    }
    target->window_ =
        SDL_CreateWindow("render bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (target->window_)
      target->renderer_ = engine::sdl::CreateWindowRenderer(target->window_, /*software=*/true);
  } else {
    target->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, engine::sdl::kCanvasPixelFormat);
    if (target->surface_) target->renderer_ = SDL_CreateSoftwareRenderer(target->surface_);
  }
  // Also catches a window or surface that could not be made, as the renderer then stays null.
  if (!target->renderer_) {
    std::fprintf(stderr, "no software renderer: %s\n", SDL_GetError());
    return nullptr;
  }
  return target;
}

RenderTarget::~RenderTarget() {
  // The renderer goes before the window or surface it draws on.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
}

void RenderTarget::Present() {
  SDL_RenderPresent(renderer_);
}

platform::Image RenderTarget::ReadPixels() {
  platform::Image image;
  image.width = width_;
  image.height = height_;
  image.pixels.resize(static_cast<size_t>(width_) * height_ * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), width_ * 4) !=
      0) {
    return {};
  }
  return image;
}

}  // namespace renderbench
