#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless_backend.h"
#include "engine/player_prefs.h"
#include "services/service_ports.h"

namespace rebus {

class AdsAI;

// A headless engine with an in-memory store and the local services; the test's scene is the game's
// first scene (build index 0), so its ads controller starts the ad service. The device is online.
class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest();
  ~ServicesTest() override;

  // Loads scene 0 with the ads controller on "AdForCoins" and what `build` adds; runs one frame.
  void LoadScene(const std::function<void()>& build = {});
  // Names of the analytics events since the last call, with their sink ("main:", "custom:", "social:").
  std::vector<std::string> TakeEvents();
  // The log lines since the last call.
  std::vector<std::string> TakeLog();
  AdsAI& Ads();

  engine::PlayerPrefs& prefs() { return *eng.prefs(); }

  engine::Engine eng;
  engine::HeadlessBackend headless{eng};
  LocalServices services;
};

}  // namespace rebus
