/*
 * Sets up and tears down what the service tests share: a data folder, a player prefs store, a
 * forced online state and a scene with the ads controller in it. The engine, the headless backend
 * and the services are members, so they exist before the constructor body runs. A test calls
 * LoadScene() first; Ads() and lookups in the scene depend on it. TakeEvents() and TakeLog() drain
 * their source, so two calls in a row never return the same entry.
 */
#include "tests/services/services_fixture.h"

#include <filesystem>

#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "platform/device.h"
#include "platform/log.h"
#include "services/ad_button_updater.h"
#include "services/ads_ai.h"

namespace rebus {

ServicesTest::ServicesTest() {
  // The device id and the temporary folder live below a data folder of the tests' own.
  platform::SetDataDir((std::filesystem::temp_directory_path() / "rebus_services_test").string());
  eng.SetPrefs(engine::PlayerPrefs::Open(""));
  platform::SetNetworkOverride(true);
  // Throws away lines captured before this test, so its first TakeLog() does not return them.
  platform::TakeCapturedLog();
}

ServicesTest::~ServicesTest() {
  // The override is global to the process, so it must be lifted for tests that do not use this
  // fixture.
  platform::SetNetworkOverride(std::nullopt);
}

void ServicesTest::LoadScene(const std::function<void()>& build) {
  // build is captured by value, since the registered scene may outlive the reference passed in.
  // The ads controller is complete before build runs, so build can rely on it.
  engine::SceneManager::Register({0, "loading", [build] {
                                    engine::GameObject* ads = engine::GameObject::Create("AdForCoins");
                                    auto* controller = ads->AddComponent<AdsAI>();
                                    controller->appKey = "7d1f0e3a";
                                    controller->storeLink = "https://example.com/store/rebus";
                                    controller->btnUpdater = ads->AddComponent<AdButtonUpdater>();
                                    // The default argument is an empty std::function, and calling
                                    // that would throw.
                                    if (build) build();
                                  }});
  // A failed assertion leaves this function alone: the frame below is skipped, but the calling
  // test goes on, marked as failed.
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
  headless.Frames(1);
}

std::vector<std::string> ServicesTest::TakeEvents() {
  std::vector<std::string> names;
  for (const AnalyticsEvent& event : services.analytics.TakeEvents())
    names.push_back(event.sink + ":" + event.name);
  return names;
}

std::vector<std::string> ServicesTest::TakeLog() {
  return platform::TakeCapturedLog();
}

AdsAI& ServicesTest::Ads() {
  return *engine::FindObject("AdForCoins")->GetComponent<AdsAI>();
}

}  // namespace rebus
