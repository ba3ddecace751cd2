// Opening a stage of the regular mode: the frame work from the tap on an open stage box until the grid
// takes taps, beyond what idle frames cost over the same number of frames. Goal: at most 50 ms.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/input.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "platform/log.h"
#include "regular_mode/map_controller.h"
#include "regular_mode/new_game_manager.h"
#include "regular_mode/rebus_move_ai.h"
#include "regular_mode/regular_mode_scene.h"
#include "services/ad_reward_events.h"
#include "services/local_ads.h"
#include "shell/mode_context.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kStage = 1;
constexpr int kMaxFrames = 60 * 10;  // an opening that takes longer than 10 s counts as hung
constexpr double kGoalMs = 50.0;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What one opening cost, in seconds of CPU time inside Engine::Step.
struct OpeningCost {
  int frames = 0;     // from the touch down to the first frame with the grid taking taps
  double work = 0;    // summed over those frames
  double idle = 0;    // the same number of frames with nothing happening
  double worst = 0;   // the single worst frame of the opening
  std::string error;  // set when the opening did not complete
};

// Scene 2 built for real on the headless engine with an in-memory store, as a returning player (the
// first-start tutorials done) sees it.
class StageOpening {
 public:
  StageOpening() {
    eng.SetPrefs(engine::PlayerPrefs::Open(""));
    engine::PlayerPrefs& prefs = *eng.prefs();
    prefs.SetInt("LastStage", 2);
    prefs.SetInt("Tut", 1);
    prefs.SetInt("hintTutorialOpened", 2);
    prefs.SetInt("lastBoxToFocusOn", 1);
    prefs.SetInt("fortuneWheelTutorial", 1);
    ads.videoRewarded.Subscribe(
        [this](std::string placement) { rebus::RaiseRewardEvent(adEvents, placement); });
    engine::SceneManager::Register(0, "Loading", [] { engine::GameObject::Create("LoadingRoot"); });
    engine::SceneManager::Register(1, "MainMenu", [] { engine::GameObject::Create("Menu"); });
    context.ads = &ads;
    context.adEvents = [this] { return &adEvents; };
    context.gameStoreLink = "store://rebus";
    engine::SceneManager::Register(2, "MapOfRebus", [this] { root = rebus::BuildRegularModeScene(context); });
  }

  // Loads the scene and lets the map settle with stage 1 in view.
  bool Load() {
    if (!engine::SceneManager::LoadSceneNow(2) || root == nullptr) return false;
    headless.Advance(1.0);
    Map().MoveToStageBeingOpened(kStage);
    headless.Advance(1.0);
    return Map().StageBox(kStage) != nullptr;
  }

  OpeningCost Measure() {
    OpeningCost cost;
    engine::GameObject* box = Map().StageBox(kStage);
    engine::GameObject* button = box ? box->Find(std::to_string(kStage)) : nullptr;
    auto* collider = button ? button->GetComponent<engine::BoxCollider>() : nullptr;
    if (collider == nullptr) {
      cost.error = "no button on Stages_1";
      return cost;
    }
    const engine::Vec2 at = collider->WorldCenter().xy();
    engine::Input& input = eng.input();

    auto timedStep = [&] {
      const double begin = ThreadCpuSeconds();
      eng.Step(kFrame);
      const double spent = ThreadCpuSeconds() - begin;
      cost.work += spent;
      cost.worst = std::max(cost.worst, spent);
      ++cost.frames;
    };
    input.TouchDown(at);
    timedStep();
    const bool pressed = input.lastHit() == button;
    input.TouchUp(at);
    timedStep();
    if (!pressed) {
      cost.error = "the tap did not reach Stages_1";
      return cost;
    }
    while (!GridTakesTaps()) {
      if (cost.frames >= kMaxFrames) {
        cost.error = "the grid never took taps";
        return cost;
      }
      timedStep();
    }

    if (!GridHasPictures()) {
      cost.error = "the grid shows no pictures of stage 1";
      return cost;
    }

    const double begin = ThreadCpuSeconds();
    for (int i = 0; i < cost.frames; ++i) eng.Step(kFrame);
    cost.idle = ThreadCpuSeconds() - begin;
    return cost;
  }

  ~StageOpening() {
    platform::TakeCapturedLog();
    rebus::NewGameManager::instance = nullptr;
  }

 private:
  rebus::MapController& Map() { return *root->Find("Controller")->GetComponent<rebus::MapController>(); }

  static bool Clickable(engine::GameObject* object) {
    if (object == nullptr || !object->activeInHierarchy()) return false;
    auto* collider = object->GetComponent<engine::BoxCollider>();
    auto* button = object->GetComponent<engine::Button>();
    return collider && collider->enabled() && button && button->enabled() && button->interactable;
  }

  // Every grid picture's touch item is pressable and touch input is on.
  bool GridTakesTaps() {
    rebus::NewGameManager* manager = rebus::NewGameManager::instance;
    rebus::RebusMoveAI* view = manager ? manager->stageView.Get() : nullptr;
    if (view == nullptr || !view->gridReady() || !eng.input().touchEnabled()) return false;
    for (int k = 1; k <= 9; ++k) {
      engine::GameObject* cell = view->Cell(k - 1);
      if (cell == nullptr || !Clickable(cell->Find(std::to_string(k)))) return false;
    }
    return true;
  }

  // Every cell holds its picture made from the stage's content.
  bool GridHasPictures() {
    rebus::RebusMoveAI* view = rebus::NewGameManager::instance->stageView.Get();
    for (int k = 1; k <= 9; ++k) {
      if (view->Cell(k - 1)->Find("R1_" + std::to_string(k)) == nullptr) return false;
    }
    return true;
  }

  // The ad service and its events outlive the engine, whose scene holds subscriptions to them.
  rebus::LocalAds ads;
  rebus::AdRewardEvents adEvents;
  rebus::ModeContext context;
  engine::Engine eng;
  engine::HeadlessBackend headless{eng};
  engine::GameObject* root = nullptr;
};

struct Summary {
  double beyondMs = 0, worstMs = 0;
  int frames = 0;
  bool measured = false;
};

Summary& LastSummary() {
  static Summary summary;
  return summary;
}

void OpenStage(benchmark::State& state) {
  double beyondSum = 0, workSum = 0, idleSum = 0, worst = 0;
  int frames = 0;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto opening = std::make_unique<StageOpening>();
    if (!opening->Load()) {
      state.SkipWithError("scene 2 did not load");
      break;
    }
    state.ResumeTiming();
    const OpeningCost cost = opening->Measure();
    state.PauseTiming();
    opening.reset();
    state.ResumeTiming();
    if (!cost.error.empty()) {
      state.SkipWithError(cost.error.c_str());
      break;
    }
    const double beyond = std::max(0.0, cost.work - cost.idle);
    state.SetIterationTime(beyond);
    beyondSum += beyond;
    workSum += cost.work;
    idleSum += cost.idle;
    worst = std::max(worst, cost.worst);
    frames = cost.frames;
    ++runs;
  }
  if (runs == 0) return;
  state.counters["frames"] = frames;
  state.counters["work_ms"] = workSum / runs * 1e3;
  state.counters["idle_ms"] = idleSum / runs * 1e3;
  state.counters["beyond_ms"] = beyondSum / runs * 1e3;
  state.counters["worst_frame_ms"] = worst * 1e3;
  LastSummary() = {beyondSum / runs * 1e3, worst * 1e3, frames, true};
}
BENCHMARK(OpenStage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  platform::SetLogToStderr(true);  // standard output carries the report only
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const Summary& s = LastSummary();
  if (!s.measured) return 1;
  std::printf(
      "Opening stage %d: %.2f ms of frame work beyond idle over %d frames (goal <= %.0f ms: %s); "
      "worst single frame %.2f ms\n",
      kStage, s.beyondMs, s.frames, kGoalMs, s.beyondMs <= kGoalMs ? "met" : "MISSED", s.worstMs);
  return 0;
}
