#pragma once

// A headless engine with an in-memory store for the server client's tests, stepped at 1/60 s while the
// loopback network moves in real time.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/log.h"
#include "server/ez_time.h"
#include "server/get_time.h"
#include "server/server_controller.h"

namespace testing_server {

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetNetworkOverride(false);
    platform::SetTimeZoneOverride(-5 * 60);
    std::string error;
    ASSERT_TRUE(platform::SetDeviceClockLocal("2021-05-03T14:30:12", -5 * 60, &error)) << error;
    engine_ = std::make_unique<engine::Engine>();
    engine_->SetPrefs(engine::PlayerPrefs::Open(""));
    rebus::ServerController::DefaultHeaders.reset();
    rebus::ServerController::isUserOnMenu = true;
    rebus::EZ_Time::noInternet = false;
    rebus::GetTime::isInitialized = false;
    platform::TakeCapturedLog();
  }
  void TearDown() override {
    engine_.reset();
    rebus::ServerController::DefaultHeaders.reset();
    platform::SetNetworkOverride(std::nullopt);
    platform::SetTimeZoneOverride(std::nullopt);
    platform::ResetDeviceClock();
  }

  engine::PlayerPrefs& Prefs() { return *engine_->prefs(); }

  // One frame of 1/60 s (real time as given).
  void Frame(double realDt = 1.0 / 60) { engine_->Step(1.0 / 60, realDt); }

  // Steps frames until the condition holds, at most 10 s of real time; the clock runs 1/60 s a frame.
  bool StepUntil(const std::function<bool()>& condition, double realDt = 1.0 / 60) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frame(realDt);
    }
    return true;
  }

  // Steps frames for a stretch of real time (to show that nothing happens meanwhile).
  void StepFor(std::chrono::milliseconds span, double realDt = 1.0 / 60) {
    auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frame(realDt);
    }
  }

  // Every log line captured since the fixture started.
  std::vector<std::string>& Log() {
    for (auto& line : platform::TakeCapturedLog()) log_.push_back(std::move(line));
    return log_;
  }
  bool Logged(const std::string& line) {
    auto& log = Log();
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  bool LoggedStartingWith(const std::string& prefix) {
    for (const auto& line : Log())
      if (line.rfind(prefix, 0) == 0) return true;
    return false;
  }

  std::unique_ptr<engine::Engine> engine_;
  std::vector<std::string> log_;
};

}  // namespace testing_server
