#pragma once

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/headless_backend.h"
#include "platform/settings.h"

namespace rebus {
class Driver;
class LocalServices;
}  // namespace rebus

namespace renderbench {

// The busiest screens a player meets, in the order a first session reaches them.
enum class Screen { MainMenu, StageMap, StageGrid, RebusKeyboard, LevelComplete };

// The screen's name as the benchmarks and picture files use it.
const char* ScreenName(Screen screen);

// The real game in this process on the headless engine (in-memory store, no network, fixed seed), moved
// from screen to screen through the automation driver, as a returning player who has seen the tutorials.
class GameSession {
 public:
  GameSession();
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Plays from the start to the screen; LevelComplete stops with the whole answer typed, before it is sent.
  // The failing driver reply, empty on success.
  std::string GoTo(Screen screen);
  // Sends the typed answer (one frame); the level-complete window then animates for kLevelCompleteSeconds.
  std::string SubmitAnswer() { return Send(R"({"cmd":"key","key":"enter"})"); }
  // Runs n frames of 1/60 s.
  void Frames(int n) { headless_.Frames(n); }

  engine::Engine& engine() { return engine_; }
  // The game's settings (fonts for the renderer).
  const platform::Settings& settings() const { return settings_; }

  // How long the level-complete window animates after the answer is sent.
  static constexpr double kLevelCompleteSeconds = 3.5;

 private:
  std::string Send(const std::string& line);

  std::string dataDir_;
  platform::Settings settings_;
  engine::Engine engine_;
  engine::HeadlessBackend headless_{engine_};
  std::unique_ptr<rebus::LocalServices> services_;
  std::unique_ptr<rebus::Driver> driver_;
};

// The source folder (content, settings).
std::string SourceDir();

}  // namespace renderbench
