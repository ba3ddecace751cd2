// Start-up to an interactive main menu, headless: from starting the process to the driver's reply after
// loading scene 1. Goal: at most 0.5 s.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/child_process.h"

namespace {

std::string Env(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

void StartupToMainMenu(benchmark::State& state) {
  const std::string binary = Env("REBUS_BIN_DIR", REBUS_BIN_DIR) + "/rebus";
  const std::string config = Env("REBUS_SOURCE_DIR", REBUS_SOURCE_DIR) + "/config/default.json";
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("rebus_startup_bench_" + std::to_string(getpid()));
  for (auto _ : state) {
    // A fresh data folder each time: the first start writes its first-start values.
    std::filesystem::remove_all(dataDir);
    const auto begin = std::chrono::steady_clock::now();
    ChildProcess rebus({binary, "--headless", "--drive", "--data-dir", dataDir.string(), "--config", config});
    rebus.WriteLine(R"({"cmd":"load_scene","index":1})");
    const auto reply = rebus.ReadLine(30);
    const auto end = std::chrono::steady_clock::now();
    if (!reply || reply->find("\"ok\":true") == std::string::npos) {
      state.SkipWithError(("no main menu: " + reply.value_or("no reply")).c_str());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    state.PauseTiming();
    rebus.CloseInput();
    rebus.Wait(30);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(StartupToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
