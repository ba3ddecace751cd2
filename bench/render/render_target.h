#pragma once

#include <memory>

#include "platform/image.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace renderbench {

// Where the bench draws: SDL's software renderer on an offscreen surface as the game's canvas makes it, or
// on a window of that size as the game makes a software window.
class RenderTarget {
 public:
  // Opens one of the logical size; nullptr (said on stderr) when SDL cannot.
  static std::unique_ptr<RenderTarget> Open(bool window, int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  SDL_Renderer* renderer() { return renderer_; }
  // Ends the frame: everything queued is drawn (and shown, for a window).
  void Present();
  // The frame drawn so far, RGBA (read before Present).
  platform::Image ReadPixels();

 private:
  RenderTarget() = default;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace renderbench
