/*
 * Gives each rewards test a fresh engine, a scene with an ads controller beside the test's own
 * objects, and a way to step time until something happens. The constructor sets the store and the
 * network state before any scene is loaded, and LoadScene creates the controller before it runs
 * the test's builder. The network override and the captured log live outside the engine, so they
 * are reset here.
 */
#include "tests/rewards/rewards_fixture.h"

#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "platform/device.h"
#include "platform/log.h"
#include "services/ad_button_updater.h"
#include "services/ads_ai.h"

namespace rebus {

RewardsTest::RewardsTest() {
  eng.SetPrefs(engine::PlayerPrefs::Open(""));
  platform::SetNetworkOverride(true);
  // Drops the lines left by earlier tests, so TakeLog returns only this test's.
  platform::TakeCapturedLog();
}

RewardsTest::~RewardsTest() {
  platform::SetNetworkOverride(std::nullopt);
}

void RewardsTest::LoadScene(const std::function<void()>& build, int index) {
  engine::SceneManager::Register({index, "RewardsTest" + std::to_string(index), [build] {
                                    engine::GameObject* ads = engine::GameObject::Create("AdForCoins");
                                    auto* controller = ads->AddComponent<AdsAI>();
                                    controller->appKey = "7d1f0e3a";
                                    controller->btnUpdater = ads->AddComponent<AdButtonUpdater>();
                                    build();
                                  }});
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(index));
  headless.Frames(1);
}

bool RewardsTest::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
  const double end = eng.time().time + maxSeconds;
  // The condition is checked before each frame, so one that already holds costs no time. The limit
  // may be passed by one frame.
  while (!condition()) {
    if (eng.time().time > end) return false;
    headless.Frames(1);
  }
  return true;
}

std::vector<std::string> RewardsTest::TakeLog() {
  return platform::TakeCapturedLog();
}

std::vector<std::string> RewardsTest::TakeEvents() {
  std::vector<std::string> names;
  for (const AnalyticsEvent& event : services.analytics.TakeEvents()) names.push_back(event.name);
  return names;
}

AdsAI& RewardsTest::Ads() {
  // Needs a scene loaded by LoadScene, which creates the object looked up here.
  return *engine::FindObject("AdForCoins")->GetComponent<AdsAI>();
}

}  // namespace rebus
