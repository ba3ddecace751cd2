#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/engine.h"
#include "engine/headless_backend.h"
#include "engine/player_prefs.h"
#include "services/ad_reward_events.h"
#include "services/local_ads.h"
#include "tests/support/fake_mode_context.h"

namespace rebus {

class MapController;

// Scene 2 built for real on the headless engine, with an in-memory store, a fake mode context whose ad
// service is the local one (its rewarded videos route to the reward events as the ads controller does),
// and recorded analytics and sounds.
class MapSceneTest : public ::testing::Test {
 protected:
  using Store = std::map<std::string, std::variant<int, float, std::string>>;

  // Fills the store, builds scene 2 and runs its first frames.
  void Load(const Store& store = {});
  engine::PlayerPrefs& prefs() { return *eng.prefs(); }
  MapController& map();
  // An object below the scene root by path ("Center_1/Setting"), inactive ones included.
  engine::GameObject* Obj(const std::string& path);
  // A child of stage n's box by path ("BOX/BOX_lock/Lock_1").
  engine::GameObject* BoxPart(int n, const std::string& path);
  // Scrolls stage n into view and taps its button.
  engine::GameObject* TapStage(int n);
  // Whether a log line containing `text` was written since the scene was loaded.
  bool Logged(const std::string& text);

  // The ad service and its events outlive the engine, whose scene holds subscriptions to them.
  LocalAds ads;
  AdRewardEvents adEvents;
  FakeModeContext fake;
  engine::Engine eng;
  engine::HeadlessBackend headless{eng};
  std::vector<std::string>& events = fake.analytics.events;
  std::vector<std::pair<double, std::string>> sounds;  // messages to the sound manager, with game time
  int loadingSceneBuilds = 0;
  engine::GameObject* root = nullptr;
  std::vector<std::string> log;
};

}  // namespace rebus
