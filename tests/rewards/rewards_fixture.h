#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless_backend.h"
#include "engine/player_prefs.h"
#include "services/local_ads.h"
#include "services/service_ports.h"

namespace rebus {

class AdsAI;

// A headless engine with an in-memory store and the local services. Test scenes are built at build index
// 0 (the game's first scene, where the ads controller starts the ad service) unless a test says otherwise;
// each carries the ads controller on "AdForCoins". The device is online.
class RewardsTest : public ::testing::Test {
 protected:
  RewardsTest();
  ~RewardsTest() override;

  // Registers `build` as scene `index`, loads it with the ads controller and runs one frame.
  void LoadScene(const std::function<void()>& build, int index = 0);
  // Steps frames until the condition holds; false after `maxSeconds` of simulated time.
  bool RunUntil(const std::function<bool()>& condition, double maxSeconds);
  // The log lines written since the last call.
  std::vector<std::string> TakeLog();
  // Names of the analytics events sent since the last call.
  std::vector<std::string> TakeEvents();
  // The ads controller of the loaded scene.
  AdsAI& Ads();

  engine::PlayerPrefs& prefs() { return *eng.prefs(); }
  LocalAds& network() { return services.ads; }

  engine::Engine eng;
  engine::HeadlessBackend headless{eng};
  LocalServices services;
};

}  // namespace rebus
