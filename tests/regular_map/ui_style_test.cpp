/*
 * Checks the shared look of the interface without a window: the generated rounded sprites are read
 * back pixel by pixel, and a button is tapped through the headless backend. Sprites are made on
 * request and found again in the engine's assets by the key returned. The tap test builds its
 * objects inside a scene callback, so the scene must be loaded and a frame run before anything is
 * tapped.
 */
#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "shell/ui_style.h"

namespace rebus {
namespace {

// The backend is built from the engine, so it must be declared after it; members are then also
// destroyed in the safe order, backend first.
class UiStyleTest : public ::testing::Test {
 protected:
  engine::Engine eng;
  engine::HeadlessBackend headless{eng};
};

TEST_F(UiStyleTest, RoundedSpritesHaveSoftCornersAndAreShared) {
  const std::string key = ui::RoundedSprite({2.f, 1.f}, 0.3f);
  EXPECT_EQ(ui::RoundedSprite({2.f, 1.f}, 0.3f), key);
  EXPECT_NE(ui::RoundedSprite({2.f, 1.f}, 0.3f, true), key);
  const engine::SpriteAsset* sprite = eng.assets().FindSprite(key);
  ASSERT_NE(sprite, nullptr);
  // 2 by 1 units become 200 by 100 pixels, that is 100 pixels per unit.
  ASSERT_EQ(sprite->width, 200);
  ASSERT_EQ(sprite->height, 100);
  auto alpha = [&](int x, int y) {
    // Four bytes per pixel with alpha last: (100, 50) is at (50 * 200 + 100) * 4 + 3 = 40403.
    return sprite->rgba[(static_cast<size_t>(y) * sprite->width + x) * 4 + 3];
  };
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(199, 99), 0);
  EXPECT_EQ(alpha(100, 50), 255);
  EXPECT_EQ(alpha(100, 0), 255);  // straight edges are not rounded
  // Large shapes are drawn at a capped resolution and keep their proportions.
  const engine::SpriteAsset* big = eng.assets().FindSprite(ui::RoundedSprite({40.f, 20.f}, 1.f));
  ASSERT_NE(big, nullptr);
  // At 100 pixels per unit this would be 4000 by 2000; the longer side stops at 512 and the 2:1
  // shape gives 256.
  EXPECT_EQ(big->width, 512);
  EXPECT_EQ(big->height, 256);
}

TEST_F(UiStyleTest, ButtonClicksAndBackdropSwallowsTouches) {
  int clicks = 0;
  engine::GameObject* button = nullptr;
  engine::GameObject* backdrop = nullptr;
  // The callback fills the two pointers above, which stay null until the scene is loaded.
  engine::SceneManager::Register(5, "Kit", [&] {
    auto* root = engine::GameObject::Create("Root");
    button =
        ui::MakeButton(root, "OkBtn", "Хорошо", ui::sizes::kButton, ui::colors::kPrimary, [&] { ++clicks; });
    backdrop = ui::MakeBackdrop(root, "Back");
    // The backdrop is moved to z -1 to lie in front of the button, and starts inactive so that the
    // first tap gets through.
    backdrop->transform().SetLocalPosition({0, 0, -1});
    backdrop->SetActive(false);
  });
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(5));
  headless.Frames(1);
  EXPECT_EQ(ui::LabelOf(button)->text, "Хорошо");
  EXPECT_EQ(ui::SpriteOf(button)->color, ui::colors::kPrimary);
  EXPECT_EQ(headless.TapObject(button), button);
  EXPECT_EQ(clicks, 1);
  backdrop->SetActive(true);
  // The tap aims at the button's place but is caught by the backdrop, so the click count stays at
  // 1.
  EXPECT_EQ(headless.TapObject(button), backdrop);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace rebus
