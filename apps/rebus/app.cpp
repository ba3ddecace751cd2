/*
 * Runs the whole program: reads the command line and settings, sets up the process-wide services,
 * registers the scenes, and hands control to one of four ways of running. A window runs in real
 * time; a screenshot, the driver and a plain headless run all advance a simulated clock. The setup
 * order is fixed by what each step reads, above all the data folder and the installed services.
 */
#include "apps/rebus/app.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/game/authoring_registration.h"
#include "apps/game/game_registration.h"
#include "apps/rebus/driver.h"
#include "apps/rebus/reply_channel.h"
#include "apps/rebus/screen_capture.h"
#include "engine/engine.h"
#include "engine/headless_backend.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "engine/ui/onscreen_keyboard.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "server/game_http.h"
#include "services/service_ports.h"
#include "shell/scene_ids.h"
#include "shell/ui/ad_network_screens.h"
#include "shell/ui/leaderboard_screen.h"

namespace rebus {

namespace {

constexpr int kExitBadInput = 2;
constexpr int kExitFailure = 1;

// A signal handler may do very little, so it only sets this flag; the headless loop reads it
// between frames and ends in the normal way.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
  stopRequested = 1;
}

// Loads the start scene and puts up the game's own keyboard; false (said on stderr) for an unknown scene.
bool LoadStartScene(engine::Engine& engine, int index) {
  // Checked before loading so that a mistyped number gets a message of its own; a load that fails
  // later returns false without one.
  if (engine.scenes().Find(index) == nullptr) {
    std::fprintf(stderr, "rebus: unknown scene %d\n", index);
    return false;
  }
  if (!engine::SceneManager::LoadSceneNow(index)) return false;
  engine::InstallOnscreenKeyboard();
  return true;
}

// Headless without the driver: runs `advance` seconds (or until the game quits or a signal comes), then
// quits.
int RunHeadless(engine::Engine& engine, engine::HeadlessBackend& headless,
                const platform::CommandLine& options) {
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  // A negative limit means no time limit, which is also the default when no duration is given.
  const double limit = options.advance.value_or(-1);
  // The small tolerance absorbs rounding in the summed time. With a limit of 1 and steps of 0.1,
  // ten steps add up to 0.9999999999999999, and a plain comparison would run an eleventh frame.
  while (!engine.quitting() && !stopRequested && (limit < 0 || engine.time().unscaledTime < limit - 1e-9)) {
    headless.Frames(1);
  }
  engine.Quit();
  return 0;
}

}  // namespace

// Returns 2 for bad arguments, unreadable settings or a start scene that does not load, 1 when the
// window or a screenshot fails, and 0 otherwise.
int RunApp(int argc, char** argv) {
  std::string error;
  std::optional<platform::CommandLine> parsed = platform::ParseCommandLine(argc, argv, &error);
  const std::string program = argc > 0 ? argv[0] : "rebus";
  if (!parsed) {
    std::fprintf(stderr, "rebus: %s\n%s", error.c_str(), platform::CommandLineUsage(program).c_str());
    return kExitBadInput;
  }
  const platform::CommandLine& options = *parsed;
  if (options.help) {
    std::fputs(platform::CommandLineUsage(program).c_str(), stdout);
    return 0;
  }
  // The driver's standard output carries its replies only.
  std::unique_ptr<ReplyChannel> replies;
  // Done ahead of the remaining checks and all setup, so log lines go to the error stream before
  // anything can mix them with replies.
  if (options.drive) {
    platform::SetLogToStderr(true);
    replies = std::make_unique<ReplyChannel>();
  }
  if (options.drive && !options.headless) {
    std::fputs("rebus: --drive needs --headless\n", stderr);
    return kExitBadInput;
  }
  if (!options.screenshot.empty() && options.drive) {
    std::fputs("rebus: --screenshot and --drive exclude each other\n", stderr);
    return kExitBadInput;
  }

  const std::string settingsPath =
      options.configFile.empty() ? platform::DefaultSettingsPath() : options.configFile;
  std::optional<platform::Settings> settings = platform::LoadSettings(settingsPath, &error);
  if (!settings) {
    std::fprintf(stderr, "rebus: %s\n", error.c_str());
    return kExitBadInput;
  }
  // Must come before the probe address and the scene registration, which both read the server's
  // address from these settings.
  if (!options.server.empty()) platform::ApplyServerOverride(*settings, options.server);
  platform::SetNetworkProbeUrl(settings->serverUrl);
  platform::HttpClientOptions http;
  http.caFile = settings->caFile;
  rebus::ConfigureGameHttp(std::move(http));
  // The log, the preferences and the analytics file below all take their paths from the data
  // folder, so an override has to be applied first.
  if (!options.dataDir.empty()) platform::SetDataDir(options.dataDir);
  // The log goes to a file in the data folder; the terminal shows it only with --verbose.
  platform::SetLogFile(platform::DataDir() + platform::kLogFileName, options.verbose);
  if (options.seed) platform::SeedRandom(*options.seed);

  engine::EngineConfig config;
  // The engine has a seed of its own besides the platform's generator; both are set, so a repeated
  // seed covers both. Only the low 32 bits reach the engine.
  if (options.seed) config.seed = static_cast<std::uint32_t>(*options.seed);
  engine::Engine engine(config);
  engine.SetPrefs(engine::PlayerPrefs::Open(platform::DataDir() + engine::kPlayerPrefsFileName));
  // Created before RegisterGame, because the mode context made there takes the addresses of the ad
  // and analytics services at once.
  LocalServices services(platform::DataDir() + kAnalyticsFileName);
  // The desktop services draw their own screens with the game's kit.
  services.adScreenLook = ui::BuildAdNetworkScreens;
  services.gameService.onShowLeaderboard = [](const std::vector<LeaderboardEntry>& lines) {
    ui::ShowLeaderboardScreen(lines);
  };

  // Every scene and template of the game.
  RegisterGame(engine, *settings);
  if (options.admin) RegisterAuthoringTool(*settings, options.adminPictures);

  const ScreenFonts fonts{settings->fontDir, settings->emojiFont};
  services.captureScreen = [&engine, &fonts] { return CaptureScreenImage(engine, fonts); };
  // An explicit scene number wins over the authoring tool's default, and without either the game
  // starts at the loading scene.
  const int startScene = options.scene.value_or(options.admin ? scenes::kAuthoring : 0);
  // Asking for a screenshot is enough to select simulated time, even without the headless option.
  const bool simulated = options.headless || !options.screenshot.empty();
  if (!simulated) {
    services.ads.FillLikeARealNetwork();
    if (!LoadStartScene(engine, startScene)) return kExitBadInput;
    if (const std::string error = RunWindowed(engine, fonts); !error.empty()) {
      std::fprintf(stderr, "rebus: %s\n", error.c_str());
      return kExitFailure;
    }
    return 0;
  }

  // Simulated time: the device clock runs on with the engine's clock.
  platform::SetElapsedSource([&engine] { return engine.time().unscaledTime; });
  engine::HeadlessBackend headless(engine);
  if (!LoadStartScene(engine, startScene)) return kExitBadInput;

  int code = 0;
  if (!options.screenshot.empty()) {
    // The extra frame comes before the requested time, so a screenshot with no duration still
    // shows a scene that has started.
    headless.Frames(1);  // the scene's components start
    headless.Advance(options.advance.value_or(0));
    const std::string shotError = CaptureScreenPng(engine, fonts, options.screenshot);
    if (!shotError.empty()) {
      std::fprintf(stderr, "rebus: %s\n", shotError.c_str());
      code = kExitFailure;
    }
  } else if (options.drive) {
    DriverHooks hooks;
    hooks.screenshot = [&engine, &fonts](const std::string& file) {
      return CaptureScreenPng(engine, fonts, file);
    };
    Driver driver(engine, headless, services, std::move(hooks));
    // Blocks until the driver is done with standard input; the exit code stays 0, as results go
    // out through the reply channel.
    driver.Run(std::cin, *replies);
  } else {
    code = RunHeadless(engine, headless, options);
  }
  platform::SetElapsedSource({});
  return code;
}

}  // namespace rebus
