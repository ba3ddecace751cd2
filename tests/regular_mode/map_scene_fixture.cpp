/*
 * Builds the map scene for the tests and gives them short ways into it. Load has to run first,
 * because it sets root, through which the map, its boxes and other objects are found. It also
 * routes ads, sounds and scene builds into members that tests read afterwards.
 */
#include "tests/regular_mode/map_scene_fixture.h"

#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "platform/log.h"
#include "regular_mode/map_controller.h"
#include "regular_mode/regular_mode_scene.h"

namespace rebus {

void MapSceneTest::Load(const Store& store) {
  // A new store for each load, so keys from an earlier Load in the same test do not carry over.
  eng.SetPrefs(engine::PlayerPrefs::Open(""));
  for (const auto& [key, value] : store) {
    if (auto* i = std::get_if<int>(&value)) prefs().SetInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) prefs().SetFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&value)) prefs().SetString(key, *s);
  }
  ads.videoRewarded.Subscribe([this](std::string placement) { RaiseRewardEvent(adEvents, placement); });
  engine::SceneManager::Register(0, "Loading", [this] {
    ++loadingSceneBuilds;
    engine::GameObject::Create("LoadingRoot");
  });
  fake.context.ads = &ads;
  fake.context.adEvents = [this] { return &adEvents; };
  fake.context.gameStoreLink = "store://rebus";
  fake.context.audio.send = [this](const std::string& message) {
    sounds.emplace_back(engine::Time::time(), message);
  };
  engine::SceneManager::Register(2, "MapOfRebus",
                                 [this] { root = BuildRegularModeScene(fake.context, {.maxStages = 14}); });
  platform::TakeCapturedLog();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(2));
  headless.Frames(2);
}

MapController& MapSceneTest::map() {
  return *root->Find("Controller")->GetComponent<MapController>();
}

engine::GameObject* MapSceneTest::Obj(const std::string& path) {
  return root->Find(path);
}

engine::GameObject* MapSceneTest::BoxPart(int n, const std::string& path) {
  engine::GameObject* box = map().StageBox(n);
  return box ? box->Find(path) : nullptr;
}

engine::GameObject* MapSceneTest::TapStage(int n) {
  // The box has to be in view before its button is tapped. The button is named after the stage:
  // "6" in box 6.
  map().MoveToStageBeingOpened(n);
  headless.Frames(1);
  return headless.TapObject(BoxPart(n, std::to_string(n)));
}

bool MapSceneTest::Logged(const std::string& text) {
  // New lines are collected into log first, so a line stays findable after an earlier call has
  // taken it from the capture.
  for (auto& line : platform::TakeCapturedLog()) log.push_back(line);
  for (const auto& line : log) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace rebus
