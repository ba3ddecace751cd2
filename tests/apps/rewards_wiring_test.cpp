// The rewards put into scenes by the composition root: the wheel opened through the mode context in a
// scene that was built without one (the box mode's tutorial opens it so).
#include <gtest/gtest.h>

#include "apps/game/rewards_wiring.h"
#include "core/prefs_keys.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "rewards/fortune_script.h"
#include "services/service_ports.h"
#include "shell/back_ai_general.h"
#include "shell/scene_ids.h"

namespace rebus {
namespace {

TEST(RewardsWiring, TheWheelOpensOverASceneWithoutOneAndTheBackKeyClosesIt) {
  LocalServices services;
  engine::Engine eng;
  engine::HeadlessBackend headless{eng};
  eng.SetPrefs(engine::PlayerPrefs::Open(""));
  eng.prefs()->SetInt(keys::kFortuneCount, 1);
  eng.prefs()->SetInt(keys::kFortuneWheelTutorial, 2);
  BackAIGeneral* back = nullptr;
  engine::SceneManager::Register(scenes::kBoxMode, scenes::kBoxModeName, [&back] {
    back = engine::GameObject::Create("BoxMode")->AddComponent<BackAIGeneral>();
  });
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scenes::kBoxMode));
  headless.Frames(1);

  OpenFortuneWheel();
  headless.Advance(1.0);
  auto* window = engine::FindObjectOfType<FortuneScript>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->opened);
  EXPECT_TRUE(window->fortune->activeInHierarchy());
  EXPECT_EQ(window->backgroundColorDefault.a, window->background->color.a) << "faded in to its own colour";

  OpenFortuneWheel();  // a second call opens the same window, it builds no other
  EXPECT_EQ(engine::FindObjectsOfType<FortuneScript>(true).size(), 1u);

  EXPECT_FALSE(back->CheckIfCanGoBack());
  headless.Advance(1.0);
  EXPECT_FALSE(window->opened);
  EXPECT_TRUE(back->CheckIfCanGoBack());
}

}  // namespace
}  // namespace rebus
