/*
 * Runs the game on a headless engine with a fixed clock and zone, so a test decides when each
 * frame happens. Setup pins the surroundings before the engine starts, and teardown stops the
 * engine before it takes them away. Game time moves only by frames of 1/60 s, while replies from a
 * server need real time, so there are separate ways to wait for each. Log lines and analytics
 * events are drained from their sources and gathered in the fixture, so a test can ask about them
 * repeatedly.
 */
#include "tests/daily/daily_fixture.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "daily/calendar_controller.h"
#include "daily/game_controller_daily_rebus.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/text_input.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/log.h"
#include "server/ez_time.h"
#include "server/game_http.h"
#include "server/server_controller.h"

namespace daily_test {

using engine::GameObject;

// ---- EngineTest ----

void EngineTest::SetUp() {
  platform::SetNetworkOverride(true);
  platform::SetTimeZoneOverride(kZoneMinutes);
  std::string error;
  ASSERT_TRUE(platform::SetDeviceClockLocal(kDeviceTime, kZoneMinutes, &error)) << error;
  // Static values outlive a test, so they are put back before each one; otherwise a result could
  // depend on the test that ran before.
  rebus::ServerController::DefaultHeaders.reset();
  rebus::ServerController::isUserOnMenu = true;
  rebus::EZ_Time::noInternet = false;
  rebus::GameControllerDailyRebus::dailyRebusIsActive = false;
  ports_.analytics = &analytics_;
  rebus::InstallServicePorts(&ports_);
  // The result is dropped on purpose: it empties the log of lines left from earlier tests.
  platform::TakeCapturedLog();
  StartEngine();
}

void EngineTest::TearDown() {
  StopEngine();
  DropConnections();
  // The ports are a member of this fixture, so they are uninstalled before it is destroyed, but
  // only after the engine has quit.
  rebus::InstallServicePorts(nullptr);
  rebus::ServerController::DefaultHeaders.reset();
  platform::SetNetworkOverride(std::nullopt);
  platform::SetTimeZoneOverride(std::nullopt);
  platform::ResetDeviceClock();
}

void EngineTest::StartEngine(const std::string& storePath) {
  engine_ = std::make_unique<engine::Engine>();
  engine_->SetPrefs(engine::PlayerPrefs::Open(storePath));
}

void EngineTest::StopEngine() {
  // Makes a second call harmless, so a test may stop the engine itself and teardown can still call
  // this.
  if (!engine_) return;
  engine_->Quit();
  engine_.reset();
  rebus::ServerController::DefaultHeaders.reset();
}

void EngineTest::DropConnections() {
  // A fresh client replaces the one that holds keep-alive connections, so a server can stop at once.
  engine::Engine next;
  rebus::GameHttp();
}

void EngineTest::Frame() {
  engine_->Step(1.0 / 60, 1.0 / 60);
}

bool EngineTest::StepUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The condition is tested first, so one that already holds costs no frame. Each pass adds 1/60 s
  // of game time but may take little more than 1 ms, so game time can run well ahead of real time
  // here.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Frame();
  }
  return true;
}

void EngineTest::Advance(double seconds) {
  // Adding 0.5 rounds to the nearest frame: 0.35 s gives 21.5, cut to 21, and a product slightly
  // under 2 still gives 2 frames.
  const int frames = static_cast<int>(seconds * 60 + 0.5);
  for (int i = 0; i < frames; ++i) Frame();
}

void EngineTest::StepForMs(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Frame();
  }
}

const std::vector<std::string>& EngineTest::Log() {
  // Taking the captured log empties it, so the lines are kept here and an earlier line can still
  // be found later.
  for (auto& line : platform::TakeCapturedLog()) log_.push_back(std::move(line));
  return log_;
}

bool EngineTest::Logged(const std::string& line) {
  const auto& log = Log();
  return std::find(log.begin(), log.end(), line) != log.end();
}

std::vector<std::string> EngineTest::Events() {
  for (auto& event : analytics_.TakeEvents()) events_.push_back(event.name);
  return events_;
}

// ---- DailySceneTest ----

void DailySceneTest::OpenScene(const std::string& serverUrl,
                               const std::function<void(engine::PlayerPrefs&)>& before) {
  // Runs before the player object is made, so its components start with the prepared store.
  if (before) before(Prefs());
  const PlayerObject player = MakePlayerObject(serverUrl);
  database = player.database;
  server = player.server;
  RegisterTestScenes(scene);
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(4));
  Frame();
}

void DailySceneTest::ReloadScene() {
  ASSERT_TRUE(engine::SceneManager::LoadScene(4));
  Frame();
  Frame();
}

bool DailySceneTest::WaitForLogin() {
  // Both are needed: the date and the login come from different replies, which may arrive in
  // either order.
  return StepUntil([this] { return server->today.has_value() && server->userLogined; });
}

bool DailySceneTest::WaitForRebus() {
  return StepUntil([this] { return scene.controller->rebusOpen(); });
}

void DailySceneTest::Answer(const std::string& text) {
  scene.input->SetText(text);
  scene.controller->CheckAnswer();
}

}  // namespace daily_test
