// The busiest frame of the rewards on the real screens: the main menu's fortune wheel open, the wheel
// spinning at top speed, and the 75 coins of a large award flying to the window's coin counter. Measured
// per frame of 1/60 s: the engine's step and draw list, and (where the build can draw) the frame through
// SDL's software renderer as the game draws it, against the 16.7 ms budget of 60 Hz and as a multiple of
// the clear-and-present floor measured in the same run (the machine may be shared: the ratio is the figure).
//
//   rewards_wheel_frame_bench [--dump=FILE.png] [benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/render/game_screens.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/render_list.h"
#include "engine/text_mesh.h"
#include "platform/log.h"
#include "rewards/fortune_script.h"
#include "rewards/wheel_controller_new.h"
#include "shell/ui/coins_award_animation.h"

#ifdef REBUS_BENCH_SOFTWARE_RENDERER
#include <SDL.h>
#include "apps/sdl_backend/frame_renderer.h"
#include "bench/render/render_target.h"
#include "platform/device.h"
#include "platform/image.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kBudgetMs = 1000.0 / 60;

std::string dumpFile;
double floorMs = 0;  // the clear-and-present floor of this run

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The game at its main menu with the wheel spinning and an award's coins in the air.
class BusyWheel {
 public:
  bool Start(std::string& error) {
    if (error = game_.GoTo(renderbench::Screen::MainMenu); !error.empty()) return false;
    window_ = engine::FindObjectOfType<rebus::FortuneScript>();
    flight_ = engine::FindObjectOfType<rebus::Animations::CoinsAwardAnimation>();
    if (!window_ || !flight_) {
      error = "no wheel or no coin flight on the main menu";
      return false;
    }
    wheel_ = window_->wheel.Get();
    wheel_->timeDelay = 1e9f;  // it keeps spinning at top speed
    window_->Show();
    game_.Frames(60);
    window_->Spin();
    game_.Frames(180);  // up to top speed
    counter_ = window_->fortune->Find("CoinPanel");
    from_ = window_->fortune->Find("WonText");
    return wheel_->wheelIsSpinningATM && counter_ && from_;
  }
  // One frame, keeping a large award in the air.
  void Frame() {
    if (flight_->runs() == 0) {
      flight_->StartTask(flight_->RunAnimation(100000, true, false, from_, nullptr, counter_,
                                               counter_->GetComponentInChildren<engine::TextMesh>(), {},
                                               false, false, 100000));
    }
    game_.Frames(1);
  }
  renderbench::GameSession& game() { return game_; }
  int coinsInFlight() const { return flight_->coinsInFlight(); }
  bool spinning() const { return wheel_->wheelIsSpinningATM; }

 private:
  renderbench::GameSession game_;
  rebus::FortuneScript* window_ = nullptr;
  rebus::WheelControllerNew* wheel_ = nullptr;
  rebus::Animations::CoinsAwardAnimation* flight_ = nullptr;
  engine::GameObject* counter_ = nullptr;
  engine::GameObject* from_ = nullptr;
};

void Report(benchmark::State& state, double totalMs, double worstMs, double coins) {
  const double iterations = static_cast<double>(state.iterations());
  state.counters["worst_ms"] = worstMs;
  state.counters["x_budget"] = iterations > 0 ? totalMs / iterations / kBudgetMs : 0;
  state.counters["coins_in_flight"] = iterations > 0 ? coins / iterations : 0;
  if (floorMs > 0 && iterations > 0) state.counters["x_floor"] = totalMs / iterations / floorMs;
}

void WheelSpinningWithCoinsFlying(benchmark::State& state) {
  BusyWheel busy;
  std::string error;
  if (!busy.Start(error)) return state.SkipWithError(error.c_str());
  double total = 0, worst = 0, coins = 0;
  size_t items = 0;
  for (auto _ : state) {
    const auto begin = Clock::now();
    busy.Frame();
    engine::RenderList list = busy.game().engine().BuildRenderList();
    const double ms = Ms(Clock::now() - begin);
    state.SetIterationTime(ms / 1000);
    items = list.items.size();
    total += ms;
    worst = std::max(worst, ms);
    coins += busy.coinsInFlight();
  }
  Report(state, total, worst, coins);
  state.counters["draw_items"] = static_cast<double>(items);
  state.counters["spinning"] = busy.spinning() ? 1 : 0;
}

#ifdef REBUS_BENCH_SOFTWARE_RENDERER
engine::sdl::FontSetup Fonts(const platform::Settings& settings) {
  engine::sdl::FontSetup fonts;
  if (!settings.fontDir.empty()) fonts.fontDir = settings.fontDir;
  if (!settings.emojiFont.empty()) fonts.emojiFont = settings.emojiFont;
  return fonts;
}

// Clearing and presenting an empty frame: what any frame costs at least.
void Floor(benchmark::State& state) {
  std::unique_ptr<renderbench::RenderTarget> target = renderbench::RenderTarget::Open(false, 720, 1280);
  if (!target) return state.SkipWithError("no render target");
  SDL_Renderer* r = target->renderer();
  double total = 0, worst = 0;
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

// The whole frame: the engine's step, then the frame drawn by the software renderer and presented.
void WheelSpinningWithCoinsFlyingSoftwareRendered(benchmark::State& state) {
  BusyWheel busy;
  std::string error;
  if (!busy.Start(error)) return state.SkipWithError(error.c_str());
  std::unique_ptr<renderbench::RenderTarget> target = renderbench::RenderTarget::Open(false, 720, 1280);
  if (!target) return state.SkipWithError("no render target");
  engine::Engine& eng = busy.game().engine();
  engine::sdl::FrameRenderer frame(target->renderer(), eng.assets(), Fonts(busy.game().settings()));
  frame.DrawFrame(eng);  // textures and texts made once, as in the game's first frames
  target->Present();
  double total = 0, worst = 0, coins = 0;
  int n = 0, over = 0, overAt = -1;
  for (auto _ : state) {
    const auto begin = Clock::now();
    busy.Frame();
    frame.DrawFrame(eng);
    const auto drawn = Clock::now();
    if (++n == 30 && !dumpFile.empty())
      platform::WriteWholeFile(dumpFile, platform::EncodePng(target->ReadPixels()));
    const auto presentBegin = Clock::now();
    target->Present();
    const double ms = Ms(drawn - begin) + Ms(Clock::now() - presentBegin);
    state.SetIterationTime(ms / 1000);
    total += ms;
    worst = std::max(worst, ms);
    if (ms > kBudgetMs) {
      ++over;
      if (overAt < 0) overAt = n;
    }
    coins += busy.coinsInFlight();
  }
  Report(state, total, worst, coins);
  state.counters["frames_over_budget"] = over;
  state.counters["first_over_at"] = overAt;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--dump=", 0) == 0) {
      dumpFile = arg.substr(7);
    } else {
      rest.push_back(argv[i]);
    }
  }
  platform::SetLogToStderr(true);  // the game's log lines stay out of the report
#ifdef REBUS_BENCH_SOFTWARE_RENDERER
  benchmark::RegisterBenchmark("Floor", Floor)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(300);
#endif
  benchmark::RegisterBenchmark("WheelSpinningWithCoinsFlying", WheelSpinningWithCoinsFlying)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(600);
#ifdef REBUS_BENCH_SOFTWARE_RENDERER
  benchmark::RegisterBenchmark("WheelSpinningWithCoinsFlyingSoftwareRendered",
                               WheelSpinningWithCoinsFlyingSoftwareRendered)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(600);
#endif
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
