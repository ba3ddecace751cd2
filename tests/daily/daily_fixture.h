#pragma once

// The daily scene (build index 4) as a small test scene on the headless engine: the persistent player
// object with its store and server client, and the daily components wired to objects named as the game
// names them. The server is a real rebus-server on loopback with a pinned date, or a scripted one.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "services/local_analytics.h"
#include "services/service_ports.h"
#include "tests/daily/daily_test_scene.h"

namespace engine {
class GameObject;
class TextInput;
}  // namespace engine

namespace rebus {
class CalendarController;
class CalendarDateItem;
class ConnectionLostDaily;
class GameControllerDailyRebus;
class HintDaily;
class NewModePlayerDatabase;
class ServerController;
}  // namespace rebus

namespace daily_test {

// The device's zone and local time in every daily test: UTC+3, 2021-05-03 17:30:12 (the server's
// pinned 14:30:12 UTC).
inline constexpr int kZoneMinutes = 180;
inline constexpr char kDeviceTime[] = "2021-05-03T17:30:12";

// A headless engine with a store (in memory, or a file to survive a restart), recorded analytics, the
// device clock and zone pinned, and the network reported online.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts a fresh engine on the store file (empty: in memory) and installs the test's services.
  void StartEngine(const std::string& storePath = "");
  // Quits and drops the engine (the store is saved).
  void StopEngine();
  // Closes the game's kept-alive connections (call with no engine running) so a server stops at once.
  void DropConnections();

  engine::PlayerPrefs& Prefs() { return *engine_->prefs(); }
  // One frame of 1/60 s of game time.
  void Frame();
  // Frames until the condition holds, sleeping a little between them so loopback replies arrive; false
  // after 10 s of real time.
  bool StepUntil(const std::function<bool()>& condition);
  // Frames for `seconds` of game time without waiting for anything outside.
  void Advance(double seconds);
  // Frames for a stretch of real time.
  void StepForMs(int milliseconds);
  // Log lines since the engine started.
  const std::vector<std::string>& Log();
  bool Logged(const std::string& line);
  // Names of the analytics events so far.
  std::vector<std::string> Events();

  std::unique_ptr<engine::Engine> engine_;
  rebus::LocalAnalytics analytics_;
  rebus::ServicePorts ports_;
  std::vector<std::string> log_;
  std::vector<std::string> events_;
};

// EngineTest with the player object and the daily scene.
class DailySceneTest : public EngineTest {
 protected:
  // Makes the persistent player object (store, server client at `serverUrl`, time service) and loads
  // scene 4. `before` runs on the store first.
  void OpenScene(const std::string& serverUrl, const std::function<void(engine::PlayerPrefs&)>& before = {});
  // Loads scene 4 again (the player object stays).
  void ReloadScene();
  // Waits until the server client has logged in and knows the server's date.
  bool WaitForLogin();
  // Waits until the rebus on screen can be answered.
  bool WaitForRebus();
  // Types into the answer field and presses the check button.
  void Answer(const std::string& text);

  rebus::ServerController* server = nullptr;
  rebus::NewModePlayerDatabase* database = nullptr;
  DailyScene scene;
};

}  // namespace daily_test
