// Frames of the busiest real screens drawn through SDL's software renderer, against a clear-and-present
// floor measured in the same run, and start-up in a window (needs a display: an X server or xvfb-run). Goal:
// every screen (the level-complete animation included) under 16.7 ms a frame on one core; start-up within 0.1
// s of the loading transition.
//
//   render_bench [--window] [--plain] [--dump=DIR] [benchmark flags]
//
// --window draws into a software window (whatever video driver SDL finds: an X server, or `xvfb-run -a -s
// "-screen 0 1280x1400x24"`) instead of an offscreen surface; --plain draws every item with a plain SDL copy
// (the renderer's reference paths: what SDL costs unaided); --dump writes every measured screen (and every
// 15th frame of the level-complete animation) to DIR as PNG, for comparing renderers pixel by pixel.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/sdl_backend/frame_renderer.h"
#include "bench/render/game_screens.h"
#include "bench/render/render_target.h"
#include "bench/render/window_start.h"
#include "engine/engine.h"
#include "platform/device.h"
#include "platform/image.h"
#include "platform/log.h"

namespace renderbench {
namespace {

using Clock = std::chrono::steady_clock;

bool useWindow = false;
engine::sdl::DrawPaths paths = engine::sdl::DrawPaths::Fast;
std::string dumpDir;
double floorMs = 0;  // the clear-and-present floor of this run

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

engine::sdl::FontSetup Fonts(const platform::Settings& settings) {
  engine::sdl::FontSetup fonts;
  if (!settings.fontDir.empty()) fonts.fontDir = settings.fontDir;
  if (!settings.emojiFont.empty()) fonts.emojiFont = settings.emojiFont;
  return fonts;
}

void Dump(RenderTarget& target, const std::string& name) {
  if (dumpDir.empty()) return;
  const platform::Image image = target.ReadPixels();
  std::filesystem::create_directories(dumpDir);
  platform::WriteWholeFile(dumpDir + "/" + name + ".png", platform::EncodePng(image));
}

// The worst frame, and the mean frame as a multiple of this run's floor.
void Report(benchmark::State& state, double totalMs, double worstMs) {
  state.counters["worst_ms"] = worstMs;
  const double iterations = static_cast<double>(state.iterations());
  if (floorMs > 0 && iterations > 0) state.counters["x_floor"] = totalMs / iterations / floorMs;
}

// Clearing and presenting an empty frame: what any frame costs at least.
void Floor(benchmark::State& state) {
  std::unique_ptr<RenderTarget> target = RenderTarget::Open(useWindow, 720, 1280);
  if (!target) return state.SkipWithError("no render target");
  SDL_Renderer* r = target->renderer();
  double total = 0;
  double worst = 0;
  for (auto _ : state) {
    const auto begin = Clock::now();
    SDL_SetRenderDrawColor(r, 200, 230, 250, 255);
    SDL_RenderClear(r);
    target->Present();
    const double ms = Ms(Clock::now() - begin);
    state.SetIterationTime(ms / 1000);
    total += ms;
    worst = std::max(worst, ms);
  }
  floorMs = total / static_cast<double>(state.iterations());
  state.counters["worst_ms"] = worst;
}

// One screen, drawn again and again as the game draws it each frame (nothing moves between frames).
void StillScreen(benchmark::State& state, Screen screen) {
  GameSession game;
  if (std::string error = game.GoTo(screen); !error.empty()) return state.SkipWithError(error.c_str());
  std::unique_ptr<RenderTarget> target = RenderTarget::Open(useWindow, 720, 1280);
  if (!target) return state.SkipWithError("no render target");
  engine::sdl::FrameRenderer frame(target->renderer(), game.engine().assets(), Fonts(game.settings()), paths);
  frame.DrawFrame(game.engine());  // textures and texts made once, as in the game's first frame
  Dump(*target, ScreenName(screen));
  target->Present();
  double total = 0;
  double worst = 0;
  for (auto _ : state) {
    const auto begin = Clock::now();
    frame.DrawFrame(game.engine());
    target->Present();
    const double ms = Ms(Clock::now() - begin);
    state.SetIterationTime(ms / 1000);
    total += ms;
    worst = std::max(worst, ms);
  }
  Report(state, total, worst);
}

// The level-complete window from the sent answer through its whole animation, one 1/60 s frame an
// iteration (the engine's step is not timed).
void LevelCompleteAnimation(benchmark::State& state) {
  GameSession game;
  if (std::string error = game.GoTo(Screen::LevelComplete); !error.empty()) {
    return state.SkipWithError(error.c_str());
  }
  std::unique_ptr<RenderTarget> target = RenderTarget::Open(useWindow, 720, 1280);
  if (!target) return state.SkipWithError("no render target");
  engine::sdl::FrameRenderer frame(target->renderer(), game.engine().assets(), Fonts(game.settings()), paths);
  frame.DrawFrame(game.engine());  // the rebus as it was drawn before the answer went
  target->Present();
  if (std::string error = game.SubmitAnswer(); !error.empty()) return state.SkipWithError(error.c_str());
  double total = 0;
  double worst = 0;
  int n = 0;
  for (auto _ : state) {
    game.Frames(1);
    const auto begin = Clock::now();
    frame.DrawFrame(game.engine());
    const auto drawn = Clock::now();
    if (n % 15 == 0) Dump(*target, std::string(ScreenName(Screen::LevelComplete)) + "_" + std::to_string(n));
    const auto presentBegin = Clock::now();
    target->Present();
    const double ms = Ms(drawn - begin) + Ms(Clock::now() - presentBegin);
    state.SetIterationTime(ms / 1000);
    total += ms;
    worst = std::max(worst, ms);
    ++n;
  }
  Report(state, total, worst);
}

// Start-up in a window, a fresh process each time (see window_start.h).
void StartupInWindow(benchmark::State& state) {
  for (auto _ : state) {
    const std::optional<double> seconds = TimeWindowStart();
    if (!seconds) return state.SkipWithError("the main menu never came");
    state.SetIterationTime(*seconds);
  }
}

void RegisterAll() {
  benchmark::RegisterBenchmark("Floor", Floor)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(300);
  for (Screen screen : {Screen::MainMenu, Screen::StageMap, Screen::StageGrid, Screen::RebusKeyboard}) {
    benchmark::RegisterBenchmark((std::string("Screen/") + ScreenName(screen)).c_str(),
                                 [screen](benchmark::State& state) { StillScreen(state, screen); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(120);
  }
  benchmark::RegisterBenchmark("Screen/level_complete_animation", LevelCompleteAnimation)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(static_cast<int>(GameSession::kLevelCompleteSeconds * 60));
  benchmark::RegisterBenchmark("StartupInWindow", StartupInWindow)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
}

}  // namespace
}  // namespace renderbench

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == renderbench::kStartChildFlag)
    return renderbench::RunWindowStartChild();
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--window") {
      renderbench::useWindow = true;
    } else if (arg == "--plain") {
      renderbench::paths = engine::sdl::DrawPaths::Plain;
    } else if (arg.rfind("--dump=", 0) == 0) {
      renderbench::dumpDir = arg.substr(7);
    } else {
      rest.push_back(argv[i]);
    }
  }
  platform::SetLogToStderr(true);  // the game's log lines stay out of the report
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
  renderbench::RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SDL_Quit();
  return 0;
}
