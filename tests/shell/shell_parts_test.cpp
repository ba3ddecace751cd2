/*
 * Drives single shell components on a bare headless engine, without the game's own scenes, store
 * or services. The fixture loads a scene holding one plain object, then each test builds its
 * object tree in code, sets the component's public fields by hand, steps frames or game time and
 * reads the state back. A component's references are set before the calls or frames that use them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/scene_manager.h"
#include "engine/scroll_rect.h"
#include "shell/anim_time.h"
#include "shell/game_state.h"
#include "shell/input_blocker.h"
#include "shell/loading_bar.h"
#include "shell/top_buttons_controller.h"

namespace rebus {
namespace {

class ShellPartsTest : public ::testing::Test {
 protected:
  ShellPartsTest() {
    engine::SceneManager::Register(5, "Parts", [] { engine::GameObject::Create("PartsRoot"); });
    engine::SceneManager::LoadSceneNow(5);
  }
  // Order matters: headless is built from eng and goes before it. Both exist by the time the
  // constructor body registers and loads the scene.
  engine::Engine eng;
  engine::HeadlessBackend headless{eng};
};

// One view and the buttons it should show. The names are compared as an ordered list, so they
// follow the order in which the test adds the buttons.
struct TopCase {
  bool onMap;
  std::vector<std::string> shown;  // after EnabledBtns, from all hidden and disabled
};

TEST_F(ShellPartsTest, TopButtonsShowWhatTheViewNeeds) {
  const std::vector<std::string> names = {"BackBTN", "BackInfoBTN", "BackToMainMenuBTN", "SettingsBTN"};
  for (const TopCase& c : {TopCase{true, {"BackToMainMenuBTN", "SettingsBTN"}},
                           TopCase{false, {"BackBTN", "BackInfoBTN", "SettingsBTN"}}}) {
    engine::GameObject* top = engine::GameObject::Create("Top");
    auto* controller = top->AddComponent<TopButtonsController>();
    for (const std::string& name : names) {
      engine::GameObject* b = engine::GameObject::Create(name, top);
      b->AddComponent<engine::Button>();
      b->SetActive(false);
      controller->buttons.push_back(b);
    }
    // The callback refers to this iteration's case, so the controller must not outlive it.
    // Destroying Top and stepping a frame at the end of the loop also gives the next case a fresh
    // set of buttons.
    controller->userOnStageMap = [&c] { return c.onMap; };
    // Makes the buttons non-interactable first, so that finding a shown one interactable later
    // proves EnabledBtns switched it back on.
    controller->DisableBtns();
    controller->EnabledBtns();
    std::vector<std::string> shown;
    for (engine::GameObject* b : controller->buttons) {
      if (b->activeSelf()) {
        shown.push_back(b->name());
        EXPECT_TRUE(b->GetComponent<engine::Button>()->interactable) << b->name();
      }
    }
    EXPECT_EQ(shown, c.shown) << "on map: " << c.onMap;
    // Ignores the view: on the map this also shows BackBTN and BackInfoBTN, which EnabledBtns had
    // left hidden.
    controller->EnableAllButtons();
    for (engine::GameObject* b : controller->buttons) EXPECT_TRUE(b->activeSelf()) << b->name();
    controller->DisableBtns();
    for (engine::GameObject* b : controller->buttons) {
      EXPECT_FALSE(b->GetComponent<engine::Button>()->interactable) << b->name();
    }
    engine::Destroy(top);
    headless.Frames(1);
  }
}

TEST_F(ShellPartsTest, LoadingBarSwingsBetweenExactlyEmptyAndFull) {
  engine::GameObject* bar = engine::GameObject::Create("Bar");
  // The bar stays inactive until its image and speed are set, so it never runs half configured.
  bar->SetActive(false);
  engine::GameObject* image = engine::GameObject::Create("Fill", bar);
  auto* loading = bar->AddComponent<LoadingBar>();
  loading->loadingImage = image;
  loading->fillSpeed = 0.15f;
  bar->SetActive(true);
  std::vector<float> turns;
  bool last = loading->clockwise();
  for (int i = 0; i < 120; ++i) {
    headless.Frames(1);
    const float fill = loading->fillAmount();
    ASSERT_GE(fill, 0.f);
    ASSERT_LE(fill, 1.f);
    EXPECT_FLOAT_EQ(image->transform().localScale().x, fill);
    // Keeps the fill of the frame in which the direction flipped, which is where an overshoot past
    // a limit would show.
    if (loading->clockwise() != last) {
      turns.push_back(fill);
      last = loading->clockwise();
    }
  }
  ASSERT_GE(turns.size(), 4u);
  // Exact comparison on purpose: a step that would pass a limit must land on it. Turn 0 is at 1,
  // turn 1 at 0, turn 2 at 1 again, so the bar fills first.
  for (size_t i = 0; i < turns.size(); ++i) EXPECT_EQ(turns[i], i % 2 == 0 ? 1.f : 0.f) << i;
}

TEST_F(ShellPartsTest, AnimTimeDestroysItsObjectAfterItsTime) {
  engine::GameObject* effect = engine::GameObject::Create("Firework");
  effect->AddComponent<animTime>()->time = 1.f;
  // The weak reference turns false once the object is destroyed, so it can be tested without
  // touching a dead object.
  engine::Weak<engine::GameObject> ref(effect);
  // Checks at 0.9 s and 1.1 s, a tenth on either side of the limit, so frame rounding cannot
  // decide the result.
  headless.Advance(0.9);
  EXPECT_TRUE(ref);
  headless.Advance(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(ShellPartsTest, InputBlockerRestoresOnlyWhatItSwitchedOff) {
  engine::GameObject* root = engine::GameObject::Create("Screen");
  auto* on = engine::GameObject::Create("On", root)->AddComponent<engine::BoxCollider>();
  auto* off = engine::GameObject::Create("Off", root)->AddComponent<engine::BoxCollider>();
  off->SetEnabled(false);
  // A collider whose own flag is on inside an inactive object. Block must reach it too, or showing
  // the object during a block would bring back a live collider.
  engine::GameObject* hidden = engine::GameObject::Create("Hidden", root);
  auto* hiddenCollider = hidden->AddComponent<engine::BoxCollider>();
  hidden->SetActive(false);
  auto* scroll = engine::GameObject::Create("Scroll", root)->AddComponent<engine::ScrollRect>();

  InputBlocker blocker;
  blocker.Block();
  EXPECT_FALSE(on->enabled());
  EXPECT_FALSE(hiddenCollider->enabled());
  EXPECT_FALSE(scroll->enabled());
  blocker.Unblock();
  EXPECT_TRUE(on->enabled());
  EXPECT_TRUE(hiddenCollider->enabled());
  EXPECT_TRUE(scroll->enabled());
  EXPECT_FALSE(off->enabled()) << "an item that was off before the block stays off";
}

TEST_F(ShellPartsTest, GameStateKeepsExactlyOneStateActive) {
  engine::GameObject* root = engine::GameObject::Create("GameState");
  auto* state = root->AddComponent<GameState>();
  state->stateLoading = engine::GameObject::Create("Loading", root);
  state->statePlaying = engine::GameObject::Create("Playing", root);
  state->statePlayingAnimation = engine::GameObject::Create("PlayingAnimation", root);
  using Setter = void (GameState::*)();
  // Loading comes first and last, so the test also covers going back to a state that was left
  // earlier.
  const std::vector<std::pair<Setter, engine::GameObject*>> cases = {
      {&GameState::SetStateLoading, state->stateLoading},
      {&GameState::SetStatePlayingAnimation, state->statePlayingAnimation},
      {&GameState::SetStatePlaying, state->statePlaying},
      {&GameState::SetStateLoading, state->stateLoading}};
  for (const auto& [set, expected] : cases) {
    (state->*set)();
    EXPECT_EQ(state->currentState, expected);
    for (engine::GameObject* s : {state->stateLoading, state->statePlaying, state->statePlayingAnimation}) {
      EXPECT_EQ(s->activeSelf(), s == expected)
          << s->name() << " while " << expected->name() << " is current";
    }
  }
}

}  // namespace
}  // namespace rebus
