// The daily scene (the game's real screens) against a local rebus-server: the frame work (CPU time inside
// Engine::Step, beyond what idle frames cost over the same number of frames) of opening the scene to an
// interactive rebus, of opening it on the calendar until the month's states are shown, and of switching the
// calendar's month. The waits for the network between frames are not counted. Goal: at most 50 ms each.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "daily/calendar_controller.h"
#include "daily/daily_mode_scene.h"
#include "daily/game_controller_daily_rebus.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/log.h"
#include "server/server_controller.h"
#include "shell/mode_context.h"
#include "tests/daily/daily_test_scene.h"
#include "tests/reference_server/server_process.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kGoalMs = 50.0;
constexpr int kMaxFrames = 60 * 20;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What one measured stretch cost, in seconds of CPU time inside Engine::Step.
struct Cost {
  int frames = 0;
  double work = 0;
  double idle = 0;
  double worst = 0;
  bool done = false;
};

// A rebus-server with the game's content, a headless engine logged in to it, and the daily scene.
class DailyRun {
 public:
  bool Start() {
    // The game's own content: full-size daily pictures.
    const std::string db = (dir.Path() / "server.db").string();
    if (!server.Start({"--db", db, "--content", std::string(REBUS_SOURCE_DIR) + "/content", "--now",
                       "2021-05-03T14:30:12"}))
      return false;
    platform::SetDataDir((dir.Path() / "device").string());
    platform::SetNetworkOverride(true);
    platform::SetTimeZoneOverride(180);
    std::string error;
    platform::SetDeviceClockLocal("2021-05-03T17:30:12", 180, &error);
    eng.SetPrefs(engine::PlayerPrefs::Open(""));
    player = daily_test::MakePlayerObject(server.BaseUrl());
    engine::SceneManager::Register(1, "MapOfRebus_2", [] { engine::GameObject::Create("MainMenu"); });
    engine::SceneManager::Register(4, "DailyRebus", [this] { rebus::BuildDailyModeScene(context); });
    engine::SceneManager::LoadSceneNow(1);
    return Until([&] { return player.server->today.has_value() && player.server->userLogined; }, nullptr);
  }

  // Opening scene 4 on today's rebus until it takes an answer.
  Cost OpenRebus() {
    Prefs().SetInt("shouldOpenDailyRebus", 1);
    Prefs().SetInt("currentDayDailyDone", 0);
    return Measure([] { engine::SceneManager::LoadSceneNow(4); },
                   [] {
                     auto* controller = engine::FindObjectOfType<rebus::GameControllerDailyRebus>();
                     return controller && controller->rebusOpen();
                   });
  }

  // Opening scene 4 on the calendar until the month's reply is shown.
  Cost OpenCalendar() {
    Prefs().SetInt("currentDayDailyDone", 1);
    const int before = replies;
    return Measure([] { engine::SceneManager::LoadSceneNow(4); }, [&, before] { return replies > before; });
  }

  // One month back or forward on the open calendar until its reply is shown.
  Cost SwitchMonth(bool back) {
    const int before = replies;
    return Measure(
        [&] {
          auto* calendar = engine::FindObjectOfType<rebus::CalendarController>();
          if (back) {
            calendar->MonthPrev();
          } else {
            calendar->MonthNext();
          }
        },
        [&, before] { return replies > before; });
  }

  void CountReplies() {
    player.server->OnCalendarReply.Subscribe([this](const rebus::RebusCalendar&, int, int) { ++replies; });
  }

  ~DailyRun() {
    platform::TakeCapturedLog();
    platform::SetNetworkOverride(std::nullopt);
    platform::SetTimeZoneOverride(std::nullopt);
    platform::ResetDeviceClock();
  }

 private:
  engine::PlayerPrefs& Prefs() { return *eng.prefs(); }

  template <typename Action, typename Condition>
  Cost Measure(Action action, Condition condition) {
    Cost cost;
    const double begin = ThreadCpuSeconds();
    action();
    cost.work += ThreadCpuSeconds() - begin;
    cost.done = Until(condition, &cost);
    const double idleBegin = ThreadCpuSeconds();
    for (int i = 0; i < cost.frames; ++i) eng.Step(kFrame, kFrame);
    cost.idle = ThreadCpuSeconds() - idleBegin;
    platform::TakeCapturedLog();
    return cost;
  }

  // Steps frames until the condition holds, letting loopback replies arrive between frames (not counted).
  template <typename Condition>
  bool Until(Condition condition, Cost* cost) {
    int frames = 0;
    while (!condition()) {
      if (++frames > kMaxFrames) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(500));
      const double begin = ThreadCpuSeconds();
      eng.Step(kFrame, kFrame);
      const double spent = ThreadCpuSeconds() - begin;
      if (cost) {
        cost->work += spent;
        cost->worst = std::max(cost->worst, spent);
        ++cost->frames;
      }
    }
    return true;
  }

  refserver_test::TempDir dir;
  refserver_test::ServerProcess server;
  engine::Engine eng;
  daily_test::PlayerObject player;
  rebus::ModeContext context;  // the scene keeps its address
  int replies = 0;
};

DailyRun* Run() {
  static std::unique_ptr<DailyRun> run = [] {
    auto made = std::make_unique<DailyRun>();
    if (!made->Start()) return std::unique_ptr<DailyRun>();
    made->CountReplies();
    return made;
  }();
  return run.get();
}

std::map<std::string, double>& Results() {
  static std::map<std::string, double> results;
  return results;
}

template <typename Measure>
void Report(benchmark::State& state, const std::string& name, Measure measure) {
  if (!Run()) {
    state.SkipWithError("rebus-server did not start or the login did not complete");
    return;
  }
  double beyondSum = 0, workSum = 0, idleSum = 0, worst = 0;
  int frames = 0, runs = 0;
  for (auto _ : state) {
    const Cost cost = measure(*Run());
    if (!cost.done) {
      state.SkipWithError("the daily scene did not get there");
      return;
    }
    const double beyond = std::max(0.0, cost.work - cost.idle);
    state.SetIterationTime(beyond);
    beyondSum += beyond;
    workSum += cost.work;
    idleSum += cost.idle;
    worst = std::max(worst, cost.worst);
    frames += cost.frames;
    ++runs;
  }
  if (runs == 0) return;
  state.counters["frames"] = static_cast<double>(frames) / runs;
  state.counters["work_ms"] = workSum / runs * 1e3;
  state.counters["idle_ms"] = idleSum / runs * 1e3;
  state.counters["beyond_ms"] = beyondSum / runs * 1e3;
  state.counters["worst_frame_ms"] = worst * 1e3;
  Results()[name] = beyondSum / runs * 1e3;
}

void OpenDailyRebus(benchmark::State& state) {
  Report(state, "opening today's rebus", [](DailyRun& run) { return run.OpenRebus(); });
}
BENCHMARK(OpenDailyRebus)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void OpenCalendarMonth(benchmark::State& state) {
  Report(state, "opening the calendar's month", [](DailyRun& run) { return run.OpenCalendar(); });
}
BENCHMARK(OpenCalendarMonth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void SwitchCalendarMonth(benchmark::State& state) {
  bool back = true;
  Report(state, "switching the calendar's month", [&back](DailyRun& run) {
    const Cost cost = run.SwitchMonth(back);
    back = !back;
    return cost;
  });
}
BENCHMARK(SwitchCalendarMonth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  platform::SetLogToStderr(true);  // standard output carries the report only
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (Results().empty()) return 1;
  for (const auto& [name, ms] : Results())
    std::printf("Daily scene, %s: %.2f ms of frame work beyond idle (goal <= %.0f ms: %s)\n", name.c_str(),
                ms, kGoalMs, ms <= kGoalMs ? "met" : "MISSED");
  return 0;
}
