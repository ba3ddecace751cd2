/*
 * Runs the real game inside the bench process and moves it to a chosen screen by sending JSON
 * command lines to a rebus::Driver. The GameSession constructor sets process-wide platform state
 * before the first scene loads, and the destructor clears the clock and the network override, so
 * two sessions alive at once would disturb each other. GoTo plays the steps in order through Send
 * and stops at the first one that fails. For the rebus itself it asks the driver for object paths
 * and reads the answer from the content file.
 */
#include "bench/render/game_screens.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "apps/game/game_registration.h"
#include "apps/rebus/driver.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "engine/ui/onscreen_keyboard.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/random.h"
#include "services/service_ports.h"

namespace renderbench {
namespace {

constexpr int kSeed = 7;
constexpr int kStage = 1;
constexpr int kPlace = 2;  // the third rebus of the stage: a picture with letters

engine::EngineConfig Config() {
  engine::EngineConfig config;
  config.seed = kSeed;
  return config;
}

platform::Settings LoadGameSettings() {
  std::string error;
  std::optional<platform::Settings> settings =
      platform::LoadSettings(SourceDir() + "/config/default.json", &error);
  // A failed load is logged and default settings are used, since the constructor that calls this
  // has no error to return.
  if (!settings) {
    platform::Logf("render bench: {}", error);
    return {};
  }
  return *settings;
}

// The answer of a regular-mode rebus, from the game's content.
std::string Answer(int stage, int place) {
  std::ifstream in(SourceDir() + "/content/regular/rebuses.json");
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, a malformed file, or the empty text of a missing one, parses to a
  // discarded value and fails the array test below.
  const nlohmann::json all = nlohmann::json::parse(text.str(), nullptr, false);
  if (!all.is_array()) return {};
  for (const nlohmann::json& rebus : all) {
    // An entry without a place gets -1, which matches no real place.
    if (rebus.value("stage", 0) == stage && rebus.value("place", -1) == place) {
      return rebus.value("answer", "");
    }
  }
  return {};
}

// The first path of an object of that name below an ancestor path (empty when none).
std::string FindBelow(rebus::Driver& driver, const std::string& prefix, const std::string& name) {
  // The name goes into the JSON unescaped, so it must hold no quotes or backslashes.
  const nlohmann::json reply =
      nlohmann::json::parse(driver.HandleLine(R"({"cmd":"find","name":")" + name + "\"}"), nullptr, false);
  if (!reply.is_object() || !reply.value("ok", false)) return {};
  for (const auto& path : reply["paths"]) {
    const std::string p = path.get<std::string>();
    // Searching backwards from position 0 makes this a starts-with test. A prefix ending in "R_3/"
    // does not match a path under R_30.
    if (p.rfind(prefix, 0) == 0) return p;
  }
  return {};
}

}  // namespace

// The environment variable wins over the compiled-in macro; set but empty, it counts as unset.
std::string SourceDir() {
  const char* dir = std::getenv("REBUS_SOURCE_DIR");
  return dir != nullptr && *dir != '\0' ? dir : REBUS_SOURCE_DIR;
}

const char* ScreenName(Screen screen) {
  switch (screen) {
    case Screen::MainMenu:
      return "main_menu";
    case Screen::StageMap:
      return "stage_map";
    case Screen::StageGrid:
      return "stage_grid";
    case Screen::RebusKeyboard:
      return "rebus_keyboard";
    case Screen::LevelComplete:
      return "level_complete";
  }
  return "screen";
}

GameSession::GameSession() : settings_(LoadGameSettings()), engine_(Config()) {
  // The process id keeps benches running side by side out of each other's folder.
  dataDir_ =
      (std::filesystem::temp_directory_path() / ("rebus_render_bench_" + std::to_string(getpid()))).string() +
      "/";
  std::filesystem::create_directories(dataDir_);
  platform::SetDataDir(dataDir_);
  platform::SeedRandom(kSeed);
  platform::SetNetworkOverride(false);
  // Elapsed time follows the engine's own clock, not the wall clock. The lambda holds this, so the
  // destructor has to clear it.
  platform::SetElapsedSource([this] { return engine_.time().unscaledTime; });
  engine_.SetPrefs(engine::PlayerPrefs::Open(""));
  services_ = std::make_unique<rebus::LocalServices>();
  rebus::RegisterGame(engine_, settings_);
  engine::SceneManager::LoadSceneNow(0);
  engine::InstallOnscreenKeyboard();
  driver_ = std::make_unique<rebus::Driver>(engine_, headless_, *services_, rebus::DriverHooks{});
}

GameSession::~GameSession() {
  // The driver goes first, while the engine, backend and services it was built with still exist.
  driver_.reset();
  platform::SetElapsedSource({});
  platform::SetNetworkOverride(std::nullopt);
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

std::string GameSession::Send(const std::string& line) {
  const std::string reply = driver_->HandleLine(line);
  // Success is the exact text "ok":true, without a space. A failure returns the command together
  // with its reply, so the caller can see which step broke.
  return reply.find("\"ok\":true") == std::string::npos ? line + " -> " + reply : std::string();
}

std::string GameSession::GoTo(Screen screen) {
  const std::string stage =
      "RegularMode/Center/ScrollableArea/Content/Stages_" + std::to_string(kStage) + "/1";
  const std::string cell = "RegularMode/Stages/Rebus_Stage/Scroll/St/R_" + std::to_string(kPlace + 1);
  std::vector<std::string> steps = {
      R"({"cmd":"set_pref","key":"menuBrainWasShown","int":1})",
      R"({"cmd":"set_pref","key":"Tut","int":1})",
      R"({"cmd":"set_pref","key":"hintTutorialOpened","int":2})",
      R"({"cmd":"advance","seconds":2.5})",
  };
  const auto add = [&](std::initializer_list<std::string> more) { steps.insert(steps.end(), more); };
  // Screens compare by their order in the enum, so a later screen also runs the steps of the
  // earlier ones. Reordering the enum would break this.
  if (screen >= Screen::StageMap)
    add({R"({"cmd":"load_scene","index":2})", R"({"cmd":"advance","seconds":1.5})"});
  if (screen >= Screen::StageGrid) {
    add({R"({"cmd":"tap","path":")" + stage + "\"}", R"({"cmd":"advance","seconds":3.5})"});
  }
  for (const std::string& step : steps) {
    if (std::string error = Send(step); !error.empty()) return error;
  }
  if (screen < Screen::RebusKeyboard) return {};

  // The cell's own button sits one level below it; the answer field shows once the rebus is open.
  std::string button = FindBelow(*driver_, cell + "/", std::to_string(kPlace + 1));
  if (button.empty()) button = cell;
  // The last element is wrapped in std::string because a braced list in a range-for needs elements
  // of one type.
  for (const std::string& step :
       {R"({"cmd":"tap","path":")" + button + "\"}", std::string(R"({"cmd":"advance","seconds":1.5})")}) {
    if (std::string error = Send(step); !error.empty()) return error;
  }
  const std::string field = FindBelow(*driver_, "RegularMode/Stages/", "TextBoxStart");
  const std::string answer = Answer(kStage, kPlace);
  if (field.empty() || answer.empty()) return "no answer field or answer in this build";
  // Division binds tighter than &, so half the byte count is rounded down to an even number. Seven
  // two-byte letters are 14 bytes: 14 / 2 = 7, then 6, which types three whole letters.
  const std::string half = answer.substr(0, answer.size() / 2 & ~size_t{1});  // whole UTF-8 letters
  for (const std::string& step :
       {R"({"cmd":"tap","path":")" + field + "\"}", R"({"cmd":"type","text":")" + half + "\"}",
        std::string(R"({"cmd":"advance","seconds":0.3})")}) {
    if (std::string error = Send(step); !error.empty()) return error;
  }
  if (screen < Screen::LevelComplete) return {};
  // Types the remaining letters without pressing enter; SubmitAnswer does that.
  return Send(R"({"cmd":"type","text":")" + answer.substr(half.size()) + "\"}");
}

}  // namespace renderbench
