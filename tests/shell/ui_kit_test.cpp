/*
 * Checks the widget factories by using their results as a player would. Most tests register a
 * scene whose builder creates the widgets and stores them in captured locals, load it at once,
 * then tap or type through the headless backend and read the widgets back. Those locals hold
 * nothing useful until LoadSceneNow has run the builder, which is why a failed load ends the test.
 */
#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "shell/ui/dialog.h"
#include "shell/ui/rebus_play.h"
#include "shell/ui/sprites.h"
#include "shell/ui/widgets.h"

namespace rebus {
namespace {

class UiKitTest : public ::testing::Test {
 protected:
  engine::Engine eng;
  engine::HeadlessBackend headless{eng};
};

TEST_F(UiKitTest, RoundedSpritesHaveSoftCornersAndAreShared) {
  // The returned key names a shared sprite: equal arguments give the same key, and the extra flag
  // gives a different one.
  const std::string key = ui::RoundedSprite({2.f, 1.f}, 0.3f);
  EXPECT_EQ(ui::RoundedSprite({2.f, 1.f}, 0.3f), key);
  EXPECT_NE(ui::RoundedSprite({2.f, 1.f}, 0.3f, true), key);
  const engine::SpriteAsset* sprite = eng.assets().FindSprite(key);
  ASSERT_NE(sprite, nullptr);
  // Drawn at 100 pixels per unit, so 2 x 1 units become 200 x 100.
  ASSERT_EQ(sprite->width, 200);
  ASSERT_EQ(sprite->height, 100);
  auto alpha = [&](int x, int y) {
    // Four bytes per pixel, row by row, with alpha last: pixel (100, 50) is at (50 * 200 + 100) *
    // 4 + 3 = 40403. The cast keeps the product out of int.
    return sprite->rgba[(static_cast<size_t>(y) * sprite->width + x) * 4 + 3];
  };
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(199, 99), 0);
  EXPECT_EQ(alpha(100, 50), 255);
  EXPECT_EQ(alpha(100, 0), 255);  // straight edges are not rounded
  // Large shapes are drawn at a capped resolution and keep their proportions.
  const engine::SpriteAsset* big = eng.assets().FindSprite(ui::RoundedSprite({40.f, 20.f}, 1.f));
  ASSERT_NE(big, nullptr);
  // At 100 pixels per unit this would be 4000 wide. The longer side is held to 512 and the other
  // follows: 512 * 20 / 40 = 256.
  EXPECT_EQ(big->width, 512);
  EXPECT_EQ(big->height, 256);
}

TEST_F(UiKitTest, ButtonClicksAndBackdropSwallowsTouches) {
  int clicks = 0;
  engine::GameObject* button = nullptr;
  engine::GameObject* backdrop = nullptr;
  engine::SceneManager::Register(5, "Kit", [&] {
    auto* root = engine::GameObject::Create("Root");
    button = ui::MakeButton(root, {.name = "OkBtn", .label = "Хорошо", .onClick = [&] { ++clicks; }});
    backdrop = ui::MakeBackdrop(root, {.name = "Back", .at = {0, 0, -1}});
    // Hidden at first, so the first tap can reach the button and the second differs only by the
    // backdrop.
    backdrop->SetActive(false);
  });
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(5));
  headless.Frames(1);
  EXPECT_EQ(button->GetComponentInChildren<engine::TextMesh>()->text, "Хорошо");
  EXPECT_EQ(button->GetComponent<engine::SpriteRenderer>()->color, ui::colors::kPrimary);
  EXPECT_EQ(headless.TapObject(button), button);
  EXPECT_EQ(clicks, 1);
  backdrop->SetActive(true);
  // TapObject returns the object that took the touch, which need not be the one aimed at. Here the
  // backdrop gets it and the click count stays at 1.
  EXPECT_EQ(headless.TapObject(button), backdrop);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiKitTest, TheAnswerFieldTakesRussianLettersAndRefusesLatinOnes) {
  ui::AnswerField field;
  engine::SceneManager::Register(5, "Kit", [&] {
    field = ui::MakeAnswerField(engine::GameObject::Create("Root"), {.placeholder = "Ответ"});
  });
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(5));
  headless.Frames(1);
  // Typed text goes to the focused field, so focus is required before any typing; otherwise the
  // checks would say nothing about the filter.
  headless.TapObject(&field.input->gameObject());
  ASSERT_TRUE(field.input->isFocused());
  headless.Type("КОТ kot Ёж-1");
  // Letters are refused one at a time, not the whole input: "kot" drops out and the spaces on both
  // sides of it remain, hence the double space.
  EXPECT_EQ(field.input->text(), "КОТ  Ёж-1");
  headless.Type("abc");
  EXPECT_EQ(field.input->text(), "КОТ  Ёж-1");
  headless.Type("Éçŝ ẞ×");  // accented and extended Latin letters too; a sign stays
  // The space between the refused letters is kept as well. The multiplication sign sits among the
  // accented Latin letters in Unicode, so the filter cannot refuse that whole range.
  EXPECT_EQ(field.input->text(), "КОТ  Ёж-1 ×");
}

TEST_F(UiKitTest, DialogClosesByItsButtonAndTheBackKeyClosesTheTopmostOpenDialog) {
  ui::DialogParts low, high;
  std::vector<std::string> pressed;
  engine::SceneManager::Register(5, "Kit", [&] {
    auto* root = engine::GameObject::Create("Root");
    // Low has a button that stays open and a last one that closes; High has its own back action.
    // Between them they cover both ways the back key can be answered.
    low = ui::MakeDialog(
        root, {.name = "Low",
               .layer = {ui::Band::Window},
               .title = "Внимание",
               .body = "Текст",
               .buttons = {{.name = "OkBtn", .label = "Да", .onClick = [&] { pressed.push_back("low ok"); }},
                           {.name = "NoBtn",
                            .label = "Нет",
                            .onClick = [&] { pressed.push_back("low no"); },
                            .closes = true}},
               .backdrop = true});
    high = ui::MakeDialog(root, {.name = "High",
                                 .layer = {ui::Band::PopUp},
                                 .buttons = {{.name = "CloseBtn", .label = "Закрыть", .closes = true}},
                                 .onBack = [&] { pressed.push_back("high back"); }});
  });
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(5));
  headless.Frames(1);
  EXPECT_FALSE(low.root->activeSelf()) << "made hidden";
  EXPECT_FALSE(ui::CloseTopDialog()) << "nothing open";

  low.dialog->Open();
  high.dialog->Open();
  EXPECT_TRUE(low.backdrop.object->activeSelf());
  EXPECT_EQ(low.title.text->text, "Внимание");
  EXPECT_EQ(low.body.text->text, "Текст");
  // A larger y is higher, so this checks the order title, body, buttons from top to bottom.
  EXPECT_GT(low.title.object->transform().localPosition().y, low.body.object->transform().localPosition().y);
  EXPECT_GT(low.body.object->transform().localPosition().y, low.buttons[0]->transform().localPosition().y);
  // True means an open dialog took the key. High sets onBack, so that callback runs.
  ASSERT_TRUE(ui::CloseTopDialog());
  EXPECT_EQ(pressed, std::vector<std::string>{"high back"}) << "the higher band's dialog first";

  headless.TapObject(high.buttons[0]);
  EXPECT_FALSE(high.root->activeSelf()) << "its closing button hides it";
  // With High hidden the key falls to Low, which has no onBack. Its last button, NoBtn, runs its
  // callback and, because it closes, hides the dialog and its backdrop.
  ASSERT_TRUE(ui::CloseTopDialog());
  EXPECT_EQ(pressed.back(), "low no") << "by default the back key presses the last button";
  EXPECT_FALSE(low.root->activeSelf());
  EXPECT_FALSE(low.backdrop.object->activeSelf());
  EXPECT_FALSE(ui::CloseTopDialog());
}

TEST_F(UiKitTest, LayersStackInBandOrderAndPartsOfAWidgetDrawAboveItsShape) {
  EXPECT_LT(ui::OrderOf({ui::Band::Backdrop}), ui::OrderOf({ui::Band::Window}));
  // The second number shifts a layer inside its band. Even at 9 it must stay below the next band,
  // or a window could cover a dialog.
  EXPECT_LT(ui::OrderOf({ui::Band::Window, 9}), ui::OrderOf({ui::Band::Dialog}));
  EXPECT_LT(ui::OrderOf({ui::Band::Dialog, 9}), ui::OrderOf({ui::Band::PopUp}));
  // Kept as parts rather than as a plain object, because the test needs the sprite and the label
  // separately.
  ui::ButtonParts button;
  engine::SceneManager::Register(5, "Kit", [&] {
    button = ui::MakeButton(engine::GameObject::Create("Root"),
                            {.name = "B", .label = "Б", .layer = {ui::Band::Dialog, 3}});
  });
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(5));
  EXPECT_EQ(button.sprite->sortingOrder, ui::OrderOf({ui::Band::Dialog, 3}));
  // One step above its own shape, so the text is not hidden behind it.
  EXPECT_EQ(button.label->sortingOrder, button.sprite->sortingOrder + 1);
}

}  // namespace
}  // namespace rebus
