/*
 * Builds the wheel window and the top bar's wheel button out of UI parts and wires them to the
 * classes that run them. BuildFortuneWheelWindow() registers the templates and button sprites,
 * builds the tree from the wheel body outwards, then hands the parts to WheelControllerNew,
 * FortuneScript and FortuneWheelLook. The two scripts on the root stay active while the window
 * below it is hidden, which lets FortuneScript open it. Child order, start colours and start
 * positions matter, because those classes read them back later.
 */
#include "rewards/fortune_wheel_window.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "rewards/fortune_button_state.h"
#include "rewards/fortune_script.h"
#include "rewards/fortune_wheel_look.h"
#include "rewards/rewards_texts.h"
#include "rewards/wheel_art.h"
#include "rewards/wheel_controller_new.h"
#include "shell/ui/sprites.h"
#include "shell/ui/widgets.h"

namespace rebus {

namespace {

namespace t = rewards_texts;
using engine::GameObject;
using engine::Vec3;

constexpr char kSectorTemplate[] = "FortuneSector";
constexpr char kWinAreaTemplate[] = "FortuneWinArea";
// Taken from the artwork's table, so the number of labels and the angle between them follow it.
constexpr int kSectors = static_cast<int>(std::size(kSectorArt));
constexpr float kWheelY = 0.9f;    // the wheel's centre above the window's middle
constexpr float kDiscSize = 5.8f;  // the disc's diameter
constexpr float kAmountRadius = 2.05f;
constexpr float kCoinRadius = 1.35f;
constexpr float kGlowRadius = 1.75f;
constexpr engine::Vec2 kSpinSize{4.8f, 1.1f};
constexpr engine::Color kCover = engine::Color::FromBytes(26, 14, 52, 240);

ui::Layer At(int offset) {
  return {ui::Band::Front, offset};
}

// The sector items: a coin under each sector's amount; the highlight areas: a glow, lit for the prize.
void RegisterTemplates() {
  // Templates are shared by name, so building a second window must not register them again.
  if (!engine::Templates::Has(kSectorTemplate)) {
    engine::Templates::Register(kSectorTemplate, [](GameObject& root) {
      root.transform().SetLocalPosition({0, kCoinRadius, 0});
      GameObject* coin = ui::MakeGroup(&root, "Coin");
      ui::AddSprite(coin, ui::DiscSprite(0.4f), {0.4f, 0.4f}, At(4))->color = ui::colors::kGold;
      ui::MakeLabel(&root, {.name = "Mark",
                            .text = "★",
                            .at = {0, 0.01f, -0.005f},
                            .size = 0.22f,
                            .paint = ui::colors::kPrimaryDark,
                            .layer = At(5)});
    });
  }
  if (!engine::Templates::Has(kWinAreaTemplate)) {
    engine::Templates::Register(kWinAreaTemplate, [](GameObject& root) {
      root.transform().SetLocalPosition({0, kGlowRadius, 0});
      ui::AddSprite(&root, WinGlowSprite(), {2.1f, 2.1f}, At(3));
      // Starts dark; FortuneWheelLook switches on the one area that belongs to the prize.
      root.SetActive(false);
    });
  }
}

// The face and the amounts its artwork shows, turning with the wheel (the rim around it stays still: a
// turned picture costs the software renderer by its area).
void BuildDisc(GameObject* body) {
  GameObject* disc = ui::MakeGroup(body, "Disc", {0, 0, 0.02f});
  // The face covers only its share of the full disc; the rest of the 5.8 is left to the still rim.
  const float face = kDiscSize * WheelFaceShare();
  ui::AddSprite(disc, WheelFaceSprite(), {face, face}, At(2));
  for (int i = 0; i < kSectors; ++i) {
    // Sectors run clockwise from the top. Index 0 gives 0 degrees and the place (0, 2.05); a
    // sector a quarter of the way round gives -90 degrees, so x = -2.05 * sin(-90) = 2.05 and y =
    // 0, on the right.
    const float degrees = -360.f * static_cast<float>(i) / kSectors;
    const float radians = degrees * std::numbers::pi_v<float> / 180.f;
    const bool jackpot = kSectorArt[i] >= 1000;
    const ui::Label amount = ui::MakeLabel(
        disc, {.name = "Amount_" + std::to_string(i),
               .text = std::to_string(kSectorArt[i]),
               .at = {-kAmountRadius * std::sin(radians), kAmountRadius * std::cos(radians), -0.01f},
               .size = jackpot ? 0.5f : 0.54f,
               .paint = jackpot ? ui::colors::kGold : ui::colors::kTextLight,
               .layer = At(5)});
    // Each label is turned with its sector so that its top points outwards. Negative angles are
    // brought into 0 to 360, so -90 becomes 270.
    amount->transform().SetLocalEulerAngles({0, 0, degrees < 0 ? degrees + 360.f : degrees});
  }
  GameObject* hub = ui::MakeGroup(body, "Hub", {0, 0, -0.05f});
  ui::AddSprite(hub, ui::DiscSprite(1.0f), {1.0f, 1.0f}, At(6))->color = ui::colors::kGold;
  ui::MakeLabel(hub, {.name = "Star",
                      .text = "★",
                      .at = {0, 0.02f, -0.01f},
                      .size = 0.56f,
                      .paint = ui::colors::kPrimaryDark,
                      .layer = At(7)});
}

}  // namespace

FortuneWheelParts BuildFortuneWheelWindow(GameObject* parent, const FortuneWheelDef& def) {
  // The wheel is given its templates by name further down, so they are registered first.
  RegisterTemplates();
  RegisterSpinButtonSprites(kSpinSize);

  FortuneWheelParts p;
  p.root = ui::MakeGroup(parent, "FortuneWheel", {0, 0, def.depth});
  // Behind the window: takes every touch while the window shows (and while it slides away).
  p.barrier = ui::MakeGroup(p.root, "FortuneBarrier", {0, 0, 0.4f});
  p.barrier->AddComponent<engine::BoxCollider>(Vec3(40.f, 40.f, 0.2f));
  p.barrier->SetActive(false);

  // The window sits with the wheel's centre at its origin: the wheel body slides in and rests at 0.
  p.window = ui::MakeGroup(p.root, "Fortune", {0, kWheelY, 0});
  // This must stay the window's first child: FortuneScript takes the first child as the body it
  // slides, and anything added before it would move instead.
  GameObject* body = ui::MakeGroup(p.window, "Wheel", {0, 0, -0.2f});
  BuildDisc(body);
  GameObject* areas = ui::MakeGroup(body, "WinAreas", {0, 0, 0.01f});
  GameObject* holder = ui::MakeGroup(body, "Holder", {0, 0, -0.02f});
  p.wheel = body->AddComponent<WheelControllerNew>();
  p.wheel->sectorTemplate = kSectorTemplate;
  p.wheel->winAreaTemplate = kWinAreaTemplate;
  p.wheel->holder = holder;
  p.wheel->winAreaHolder = areas;
  p.wheel->timeDelay = def.timeDelay;

  // The cover belongs to the window and not to the body, so it fades in place while the wheel
  // slides. Its colour here becomes the one FortuneScript fades to.
  const ui::Shape cover =
      ui::MakeBackdrop(p.window, {.name = "FortuneBG", .at = {0, 0, 0.3f}, .paint = kCover, .layer = At(0)});
  // Rim and pointer are children of the window, so they do not turn with the body;
  // FortuneWheelLook moves them along with its slide.
  GameObject* rim = ui::MakeGroup(p.window, "Rim", {0, 0, -0.1f});
  ui::AddSprite(rim, WheelRimSprite(), {kDiscSize, kDiscSize}, At(1));
  GameObject* pointer = ui::MakeGroup(p.window, "Pointer", {0, kDiscSize / 2 - 0.12f, -0.4f});
  ui::AddSprite(pointer, WheelPointerSprite(), {0.62f, 0.76f}, At(8));
  // Heights are given from the root's middle and lowered by kWheelY, because the window itself
  // sits that much higher: 4.55 - 0.9 = 3.65 here.
  ui::MakeLabel(p.window, {.name = "Title",
                           .text = t::kWheelTitle,
                           .at = {0, 4.55f - kWheelY, -0.4f},
                           .font = ui::Font::Heading,
                           .paint = ui::colors::kGold,
                           .layer = At(6)});
  p.coins = ui::MakeCoinCounter(p.window,
                                {.at = {-2.2f, 5.6f - kWheelY, -0.4f}, .layer = At(6), .showsBalance = true});
  p.close = ui::MakeIconButton(p.window, {.name = "CloseBtn",
                                          .icon = "✕",
                                          .at = {2.9f, 5.6f - kWheelY, -0.4f},
                                          .paint = ui::Role::Danger,
                                          .layer = At(6)});
  p.wonText = ui::MakeLabel(p.window, {.name = "WonText",
                                       .text = "+0",
                                       .at = {0, -2.4f - kWheelY, -0.4f},
                                       .size = 0.66f,
                                       .paint = ui::colors::kGold,
                                       .layer = At(8)});
  p.wonText->SetActive(false);
  // Painted white so that the button's picture keeps its own colours; FortuneWheelLook later sets
  // white or a grey tint on the same sprite.
  p.spin = ui::MakeButton(p.window, {.name = "SpinBtn",
                                     .label = t::kSpinFree,
                                     .at = {0, -3.5f - kWheelY, -0.4f},
                                     .size = kSpinSize,
                                     .paint = engine::Color::White(),
                                     .layer = At(6),
                                     .fontSize = ui::SizeOf(ui::Font::Heading)});
  p.spin.sprite->sprite = kFreeSpinSprite;
  p.spin->AddComponent<FortuneButtonState>();
  p.info = ui::MakeLabel(p.window, {.name = "SpinInfo",
                                    .at = {0, -4.7f - kWheelY, -0.4f},
                                    .font = ui::Font::Small,
                                    .paint = ui::colors::kTextLight,
                                    .layer = At(6),
                                    .wrapWidth = 6.6f});

  p.script = p.root->AddComponent<FortuneScript>();
  // FortuneWheelLook compares the button's picture with kFreeSpinSprite to choose its text, so
  // FortuneScript has to use the same key, or a free spin would be labelled by the button state
  // instead.
  p.script->AdsSpin = kAdsSpinSprite;
  p.script->FreeSpin = kFreeSpinSprite;
  p.script->spintBtn = p.spin.button;
  p.script->backBtn = p.close.button;
  p.script->spinImage = p.spin.sprite;
  p.script->fortune = p.window;
  p.script->background = cover.sprite;
  p.script->barrierCollider = p.barrier;
  p.script->otherCanvas = def.otherCanvas;
  p.script->setSpriteTouch = def.setSpriteTouch;
  p.script->wheel = p.wheel;
  // The wheel and FortuneScript share these two buttons.
  p.wheel->spinButton = p.spin.button;
  p.wheel->backButton = p.close.button;
  p.wheel->wonText = p.wonText.text;
  p.wheel->coinCounter = p.coins.object;
  // The handler holds a weak reference, so a press after the script is gone does nothing.
  engine::Weak<FortuneScript> script(p.script);
  p.close.button->onClick.Subscribe([script] {
    if (FortuneScript* s = script.Get()) s->Hide();
  });

  auto* look = p.root->AddComponent<FortuneWheelLook>();
  look->window = p.script;
  look->wheel = p.wheel;
  look->spinButton = p.spin.button;
  look->spinSprite = p.spin.sprite;
  look->spinLabel = p.spin.label;
  look->info = p.info.text;
  look->wonText = p.wonText.object;
  // The offsets are read while the body is still at 0, its resting height, which is what
  // FortuneWheelLook adds the body's height to.
  for (GameObject* still : {pointer, rim})
    look->followers.push_back({still, still->transform().localPosition()});

  // Only the window is hidden. The root stays active with FortuneScript on it, and Show() switches
  // the window on.
  p.window->SetActive(false);
  return p;
}

ui::ButtonParts MakeFortuneWheelButton(GameObject* parent, Vec3 at, ui::Layer layer,
                                       std::function<void()> onClick, float diameter) {
  // The holder carries the place and keeps the badge beside the button instead of under it, so
  // turning the button leaves the badge alone.
  GameObject* holder = ui::MakeGroup(parent, "Fortune", at);
  ui::ButtonParts b;
  b.object = ui::MakeGroup(holder, "FortuneBTN");
  b.sprite = b.object->AddComponent<engine::SpriteRenderer>(WheelIconSprite());
  b.sprite->size = {diameter, diameter};
  b.sprite->sortingOrder = ui::OrderOf(layer);
  b.object->AddComponent<engine::BoxCollider>(Vec3(diameter, diameter, 0.2f));
  b.button = b.object->AddComponent<engine::Button>();
  // An empty function is not subscribed, since calling one would throw on the first press.
  if (onClick) b.button->onClick.Subscribe(std::move(onClick));
  // The badge stays upright beside the wobbling wheel.
  const float badge = diameter * 0.42f;
  // The badge scales with the button, and a radius of half its side makes it round: a diameter of
  // 1 gives a side of 0.42 and a radius of 0.21.
  const ui::Shape dot = ui::MakePanel(holder, {.name = "FortuneBadge",
                                               .at = {diameter * 0.36f, diameter * 0.34f, -0.02f},
                                               .size = {badge, badge},
                                               .paint = ui::Role::Danger,
                                               .radius = badge / 2,
                                               .layer = {layer.band, layer.offset + 2}});
  ui::MakeLabel(dot, {.name = "Count",
                      .text = "1",
                      .at = {0, 0.01f, -0.01f},
                      .size = badge * 0.7f,
                      .paint = ui::Role::TextLight,
                      .layer = {layer.band, layer.offset + 3}});
  // Hidden until WheelButtonLook finds a spin that needs no video.
  dot.object->SetActive(false);
  // Placed on the button object itself, because WheelButtonLook turns the transform of the object
  // it sits on.
  b.object->AddComponent<WheelButtonLook>()->badge = dot.object;
  return b;
}

}  // namespace rebus
