#include "apps/sdl_backend/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "apps/sdl_backend/clip_list.h"
#include "apps/sdl_backend/frame_renderer.h"
#include "apps/sdl_backend/sdl_audio.h"
#include "apps/sdl_backend/sdl_events.h"
#include "engine/engine.h"
#include "platform/log.h"

namespace engine::sdl {
namespace {

constexpr double kMaxFrameDelta = 0.1;  // a long stall (dragging the window) is not one giant step
constexpr double kFrameTarget = 1.0 / 60.0;

// Window size: the requested height (or 90% of the display's), the logical aspect, within the display.
void ChooseWindowSize(int requestedHeight, Vec2 logical, int& w, int& h) {
  SDL_Rect display{0, 0, 1280, 1024};
  SDL_Rect usable = display;
  SDL_GetDisplayBounds(0, &display);
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = display;
  h = requestedHeight > 0 ? requestedHeight : static_cast<int>(std::lround(display.h * 0.9));
  if (usable.h > 0) h = std::min(h, usable.h);
  h = std::max(h, 200);
  w = static_cast<int>(std::lround(h * logical.x / logical.y));
}

}  // namespace

std::string RunWindow(Engine& engine, const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return std::string("no video: ") + SDL_GetError();
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  const Vec2 logical = engine.screenSize();
  int w = 0;
  int h = 0;
  ChooseWindowSize(options.windowHeight, logical, w, h);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::string error = std::string("cannot open a window: ") + SDL_GetError();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return error;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::string error = std::string("cannot draw in the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return error;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_RenderSetLogicalSize(renderer, static_cast<int>(logical.x), static_cast<int>(logical.y));

  const std::string soundDir = options.soundDir.empty() ? FindSoundDir() : options.soundDir;
  if (!soundDir.empty()) RegisterSoundClips(engine.assets(), soundDir);
  {
    FrameRenderer frame(renderer, engine.assets(), options.fonts);
    SdlAudio audio(engine.assets());
    engine.audio().SetBackend(&audio);
    EventTranslator events(engine);
    events.onFileDropped = options.onFileDropped;
    // SDL delivers typed text by default where there is no system on-screen keyboard; where there is one
    // (phones) it stays closed, as the game draws its own.
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (!engine.quitting()) {
      while (SDL_PollEvent(&e)) events.Handle(e);
      if (engine.quitting()) break;
      const Uint64 now = SDL_GetPerformanceCounter();
      const double dt = std::clamp((now - last) / frequency, 0.0, kMaxFrameDelta);
      last = now;
      engine.Step(dt);
      float scaleX = 1;
      float scaleY = 1;
      SDL_RenderGetScale(renderer, &scaleX, &scaleY);
      frame.SetPixelScale(std::min(scaleX, scaleY));
      frame.DrawFrame(engine);
      SDL_RenderPresent(renderer);
      if (!vsync) {
        const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < kFrameTarget) SDL_Delay(static_cast<Uint32>((kFrameTarget - spent) * 1000));
      }
    }
    engine.audio().SetBackend(nullptr);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  IMG_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return {};
}

}  // namespace engine::sdl
