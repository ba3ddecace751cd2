#include "apps/sdl_backend/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "apps/sdl_backend/clip_list.h"
#include "apps/sdl_backend/display_advice.h"
#include "apps/sdl_backend/frame_renderer.h"
#include "apps/sdl_backend/sdl_audio.h"
#include "apps/sdl_backend/sdl_events.h"
#include "apps/sdl_backend/window_renderer.h"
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

// The logical screen fitted into the window's pixels (bars on the longer side); mouse points mapped back.
void FitToWindow(SDL_Window* window, SDL_Renderer* renderer, Vec2 logical, FrameRenderer& frame,
                 EventTranslator& events) {
  int pixelsWide = 0;
  int pixelsHigh = 0;
  int pointsWide = 0;
  int pointsHigh = 0;
  SDL_GetRendererOutputSize(renderer, &pixelsWide, &pixelsHigh);
  SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
  const ScreenView view = FitView(pixelsWide, pixelsHigh, logical);
  frame.SetView(view);
  const float pixelsPerPoint =
      pointsWide > 0 && pixelsWide > 0 ? static_cast<float>(pixelsWide) / pointsWide : 1.f;
  events.SetView({view.scale / pixelsPerPoint, view.x / pixelsPerPoint, view.y / pixelsPerPoint});
}

}  // namespace

std::string RunWindow(Engine& engine, const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return NoVideoReason(SDL_GetError());
  if (std::string reason = NoWindowReason(); !reason.empty()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return reason;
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
  SDL_Renderer* renderer = CreateWindowRenderer(window);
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
      FitToWindow(window, renderer, logical, frame, events);
      frame.DrawFrame(engine);
      SDL_RenderPresent(renderer);
      // Without vsync, or with a present that does not wait for it, the loop keeps to 60 frames a second.
      const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
      if (!vsync || spent < kFrameTarget / 2) {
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
