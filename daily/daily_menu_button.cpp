/*
 * Builds the extra objects of the main menu's daily button and hands them to two components. Two
 * round badges become the done and not-done marks of DailyRebusSwitcher. A blocker, a background
 * and a text go onto the locked overlay for DailyNotUnlocked, and a tap on the overlay's own
 * Button starts that explanation. The parts are created hidden, and the components switch them on.
 */
#include "daily/daily_menu_button.h"

#include "daily/daily_not_unlocked.h"
#include "daily/daily_rebus_switcher.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "shell/ui/widgets.h"

namespace rebus::daily {
namespace {

// A round badge with a mark, at the button's top-left corner.
engine::GameObject* Badge(engine::GameObject* button, const char* name, const char* mark, ui::Paint paint) {
  // The radius 0.28 is half of the 0.56 side, which turns the square panel into a disc, so change
  // both together. The mark uses layer 9 over the disc's 8 to be drawn on top.
  const ui::Shape badge = ui::MakePanel(button, {.name = name,
                                                 .at = {-2.45f, 0.5f, -0.05f},
                                                 .size = {0.56f, 0.56f},
                                                 .paint = paint,
                                                 .radius = 0.28f,
                                                 .layer = {ui::Band::Scene, 8}});
  ui::MakeLabel(badge, {.name = "Mark",
                        .text = mark,
                        .at = {0, 0.01f, -0.01f},
                        .size = 0.34f,
                        .paint = ui::Role::TextLight,
                        .layer = {ui::Band::Scene, 9}});
  // Starts hidden because DailyRebusSwitcher::Awake turns one mark on and does not turn the other
  // off.
  badge.object->SetActive(false);
  return badge;
}

}  // namespace

void DecorateDailyButton(engine::GameObject* button, engine::GameObject* lockedOverlay) {
  auto* marks = button->AddComponent<DailyRebusSwitcher>();
  marks->dailyDone = Badge(button, "DailyDone", "✓", ui::Role::Success);
  marks->dailyNotDone = Badge(button, "DailyNotDone", "★", ui::colors::kViolet);

  // The explanation lies over the button on its dark background; a blocker swallows taps meanwhile.
  const ui::Shape blocker = ui::MakeBackdrop(
      lockedOverlay,
      {.name = "Blocker", .at = {0, 0, 0.05f}, .paint = ui::Role::Clear, .layer = {ui::Band::Scene, 9}});
  blocker.object->SetActive(false);
  const ui::Shape background = ui::MakePanel(lockedOverlay, {.name = "Background",
                                                             .at = {0, 0, -0.05f},
                                                             .size = {5.6f, 1.5f},
                                                             .radius = 0.3f,
                                                             .layer = {ui::Band::Scene, 10}});
  background.object->SetActive(false);
  // Once grown to targetScale 0.8, the 6.6 wrap width covers 6.6 * 0.8 = 5.28, which stays within
  // the 5.6 wide background.
  const ui::Label text = ui::MakeLabel(lockedOverlay, {.name = "DailyNotUnlocked",
                                                       .at = {0, 0, -0.1f},
                                                       .font = ui::Font::Heading,
                                                       .paint = ui::Role::TextLight,
                                                       .layer = {ui::Band::Scene, 11},
                                                       .wrapWidth = 6.6f});
  // Scale 0 is where the growing tween in DailyNotUnlocked::Run starts from.
  text->transform().SetLocalScale({0, 0, 0});
  text->SetActive(false);
  auto* explanation = lockedOverlay->AddComponent<DailyNotUnlocked>();
  explanation->dailyNotUnlockedText = text.text;
  explanation->dailyNotUnlockedSprite = background.sprite;
  explanation->blockingCollider = blocker;
  background.sprite->color = explanation->backgroundTransparentColor;
  // An overlay without a Button gets the parts but no tap handler. The lambda holds a plain
  // pointer to a component of the same overlay object, so it relies on both being destroyed
  // together.
  if (auto* tap = lockedOverlay->GetComponent<engine::Button>())
    tap->onClick.Subscribe([explanation] { explanation->ShowNotUnlockedText(); });
}

}  // namespace rebus::daily
