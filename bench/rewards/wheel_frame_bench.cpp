// The busiest frame of the rewards: the fortune wheel's window open, the wheel spinning at top speed, and
// 75 coins of a large award flying to the coin counter. Measured: the engine's step and draw list (the
// 60 Hz budget is 16.7 ms a frame), and, where the build can draw, the frame in the software renderer.
#include <benchmark/benchmark.h>

#include "core/prefs_keys.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/math.h"
#include "engine/player_prefs.h"
#include "engine/render_list.h"
#include "engine/scene_manager.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/ui/onscreen_keyboard.h"
#include "platform/log.h"
#include "shell/ui/coins_award_animation.h"
#include "rewards/fortune_script.h"
#include "rewards/wheel_controller_new.h"
#include "services/ads_ai.h"
#include "services/service_ports.h"
#include "tests/rewards/wheel_scene.h"

#ifdef REBUS_BENCH_SOFTWARE_RENDERER
#include "apps/sdl_backend/offscreen.h"
#endif

namespace {

using namespace rebus;

// A plain picture for every sprite of the scene, so that the software renderer has something to draw.
void RegisterPictures(engine::Engine& eng) {
  for (const char* key : {"btn", "sector", "bg", "wheel_btn", "coin"}) {
    eng.assets().RegisterSprite(key, {"", 2, 2, std::vector<std::uint8_t>(16, 200)});
  }
}

struct BusyWheel {
  engine::Engine eng;
  LocalServices services;
  WheelScene scene;
  Animations::CoinsAwardAnimation* flight = nullptr;
  engine::GameObject* counter = nullptr;

  BusyWheel() {
    eng.SetPrefs(engine::PlayerPrefs::Open(""));
    eng.prefs()->SetInt(keys::kFortuneCount, 1);
    RegisterPictures(eng);
    engine::SceneManager::Register(
        {0, "RewardsBench", [] {
           engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
           engine::GameObject::Create("AdForCoins")->AddComponent<AdsAI>();
           BuildWheelScene();
         }});
    engine::SceneManager::LoadSceneNow(0);
    eng.Step(1.0 / 60);
    scene = FindWheelScene();
    scene.wheel->timeDelay = 1e9f;  // it keeps spinning at top speed
    flight = engine::FindObjectOfType<Animations::CoinsAwardAnimation>();
    counter = engine::FindObject("CoinPanel");
    scene.window->Show();
    Run(1.0);
    scene.window->Spin();
    Run(3.0);
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) eng.Step(1.0 / 60);
  }
  // One frame, keeping a large award in the air.
  void Frame() {
    if (flight->runs() == 0 && flight->coinsInFlight() < 20) {
      flight->StartTask(flight->RunAnimation(100000, true, false, &scene.wonText->gameObject(), nullptr,
                                             counter, counter->GetComponent<engine::TextMesh>(), {}, false,
                                             false, 100000));
    }
    eng.Step(1.0 / 60);
  }
};

void BM_WheelSpinningWithCoinsFlying(benchmark::State& state) {
  platform::SetLogToStderr(true);
  BusyWheel busy;
  double coins = 0;
  size_t items = 0;
  for (auto _ : state) {
    busy.Frame();
    engine::RenderList list = busy.eng.BuildRenderList();
    items = list.items.size();
    coins += busy.flight->coinsInFlight();
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["coins_in_flight"] = coins / static_cast<double>(state.iterations());
  state.counters["draw_items"] = static_cast<double>(items);
  state.counters["spinning"] = busy.scene.wheel->wheelIsSpinningATM ? 1 : 0;
}
BENCHMARK(BM_WheelSpinningWithCoinsFlying)->Unit(benchmark::kMicrosecond);

#ifdef REBUS_BENCH_SOFTWARE_RENDERER
void BM_WheelSpinningWithCoinsFlyingSoftwareRendered(benchmark::State& state) {
  platform::SetLogToStderr(true);
  BusyWheel busy;
  engine::sdl::OffscreenCanvas canvas(busy.eng);
  for (auto _ : state) {
    busy.Frame();
    platform::Image frame = canvas.Capture();
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_WheelSpinningWithCoinsFlyingSoftwareRendered)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
