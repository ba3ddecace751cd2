/*
 * Times the game's start by running this program again as a child. The child opens the game in a
 * window, notes the moment the main menu is up, prints it and quits; the parent subtracts its own
 * start time. This works because both processes read the same monotonic clock on Linux.
 */
#include "bench/render/window_start.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <SDL.h>

#include "apps/game/game_registration.h"
#include "apps/sdl_backend/window.h"
#include "bench/render/game_screens.h"
#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "engine/ui/onscreen_keyboard.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "services/service_ports.h"
#include "tests/support/child_process.h"

namespace renderbench {
namespace {

using Clock = std::chrono::steady_clock;

long long Nanoseconds(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

}  // namespace

int RunWindowStartChild() {
  const std::string dataDir =
      (std::filesystem::temp_directory_path() / ("rebus_window_start_" + std::to_string(getpid()))).string() +
      "/";
  std::filesystem::create_directories(dataDir);
  // Logs go to stderr because the parent reads the result from standard output.
  platform::SetLogToStderr(true);
  std::string error;
  std::optional<platform::Settings> settings =
      platform::LoadSettings(SourceDir() + "/config/default.json", &error);
  if (!settings) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  platform::SetNetworkProbeUrl(settings->serverUrl);
  platform::SetDataDir(dataDir);
  std::optional<Clock::time_point> shown;
  {
    // This block destroys the engine and services before their data folder is removed.
    engine::Engine engine;
    engine.SetPrefs(engine::PlayerPrefs::Open(dataDir + engine::kPlayerPrefsFileName));
    rebus::LocalServices services(dataDir + rebus::kAnalyticsFileName);
    rebus::RegisterGame(engine, *settings);
    engine::SceneManager::LoadSceneNow(0);
    engine::InstallOnscreenKeyboard();
    // The main menu is loaded at the end of a frame and drawn and presented in it; the first frame to
    // begin with the menu loaded comes after that.
    engine.OnFrameBegin.Subscribe([&] {
      // Only the first frame with the menu active counts; later frames must not move the time.
      if (shown || engine::SceneManager::GetActiveScene().buildIndex != 1) return;
      shown = Clock::now();
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
    engine::sdl::WindowOptions options;
    options.fonts = {settings->fontDir, settings->emojiFont};
    error = engine::sdl::RunWindow(engine, options);
  }
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
  // A window closed before the menu appeared leaves no error but no time either, and is still a
  // failure.
  if (!error.empty() || !shown) {
    std::fprintf(stderr, "no main menu: %s\n", error.empty() ? "it never came" : error.c_str());
    return 1;
  }
  std::printf("shown %lld\n", Nanoseconds(*shown));
  return 0;
}

std::optional<double> TimeWindowStart() {
  // The link names the running binary whatever the working directory or argv[0].
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // Taken before the child is created, so process creation is part of the measured time.
  const Clock::time_point begin = Clock::now();
  ChildProcess child({self, kStartChildFlag});
  const std::optional<std::string> line = child.ReadLine(30);
  child.Wait(30);
  long long shown = 0;
  if (!line || std::sscanf(line->c_str(), "shown %lld", &shown) != 1) {
    std::fprintf(stderr, "window start: %s\n", child.ErrorOutput().c_str());
    return std::nullopt;
  }
  // Subtracts as whole nanoseconds, then converts: 1250000000 becomes 1.25 seconds.
  return static_cast<double>(shown - Nanoseconds(begin)) * 1e-9;
}

}  // namespace renderbench
