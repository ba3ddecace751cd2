#pragma once

// The game's visual style kit: one palette, one set of font sizes and builders that make the engine
// objects every screen is drawn with, so all screens look like one game.
//
// Look: a warm casual look on a cream / sky background; orange for primary actions, teal for secondary
// ones, dark brown text (the answer text colour), green for success, red for danger.
//
// Units: world units of the default camera (100 px each; a 720 x 1280 screen shows 7.2 x 12.8 units).
// Font sizes are line heights in world units, chosen to read well on a phone held upright.
//
// Shapes: rounded rectangles and discs are pictures made in memory (white, with a soft edge and a slight
// shade at the bottom of raised shapes) and registered once per size in the engine's assets; a renderer's
// colour tints them. Their asset keys start with "ui/".
//
// Layers: panels draw at the sorting order they are given (default kOrderPanel); the label and icon of a
// button or counter draw one order above their shape. Backdrops draw at kOrderBackdrop.

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace rebus::ui {

// The palette.
namespace colors {
inline constexpr engine::Color kCream = engine::Color::FromBytes(255, 245, 224);
inline constexpr engine::Color kSky = engine::Color::FromBytes(178, 226, 246);
inline constexpr engine::Color kPrimary = engine::Color::FromBytes(255, 149, 36);      // orange
inline constexpr engine::Color kPrimaryDark = engine::Color::FromBytes(214, 105, 10);  // pressed / rims
inline constexpr engine::Color kSecondary = engine::Color::FromBytes(22, 170, 160);    // teal
inline constexpr engine::Color kText = engine::Color::FromBytes(99, 48, 2);            // dark brown
inline constexpr engine::Color kTextLight = engine::Color::FromBytes(255, 255, 255);
inline constexpr engine::Color kSuccess = engine::Color::FromBytes(141, 217, 0);
inline constexpr engine::Color kDanger = engine::Color::FromBytes(231, 76, 60);
inline constexpr engine::Color kGold = engine::Color::FromBytes(255, 204, 51);
inline constexpr engine::Color kPanel = engine::Color::FromBytes(255, 252, 243);  // window body
inline constexpr engine::Color kPanelRim = engine::Color::FromBytes(240, 214, 170);
inline constexpr engine::Color kLocked = engine::Color::FromBytes(168, 150, 132);     // locked items
inline constexpr engine::Color kBackdrop = engine::Color::FromBytes(20, 12, 4, 166);  // dark see-through
}  // namespace colors

// Font sizes (line heights in world units).
namespace fonts {
inline constexpr float kTitle = 0.62f;
inline constexpr float kHeading = 0.48f;
inline constexpr float kButton = 0.40f;
inline constexpr float kBody = 0.34f;
inline constexpr float kSmall = 0.27f;
}  // namespace fonts

// Common sizes (world units).
namespace sizes {
inline constexpr engine::Vec2 kButton{3.2f, 0.95f};
inline constexpr engine::Vec2 kWideButton{4.6f, 1.0f};
inline constexpr float kIconButton = 0.95f;  // diameter
inline constexpr float kRadius = 0.28f;      // corner radius of buttons and panels
inline constexpr float kWindowRadius = 0.45f;
}  // namespace sizes

// Sorting orders.
inline constexpr int kOrderBackground = -100;
inline constexpr int kOrderPanel = 0;
inline constexpr int kOrderBackdrop = 50;

// The asset key of a white rounded rectangle of that size and corner radius (made and registered on first
// use). Raised shapes carry a slight shade along the bottom.
std::string RoundedSprite(engine::Vec2 size, float radius, bool raised = false);
// The asset key of a white disc of that diameter.
std::string DiscSprite(float diameter);
// Registers `key` as a copy of the sprite `baseKey` with its pixels multiplied by `colour` (pictures that
// keep their colour under a white tint, such as icons swapped by name). Returns `key`; an unknown base
// registers nothing.
std::string RegisterTintedSprite(const std::string& key, const std::string& baseKey, engine::Color colour);
// The asset key of a small white square (stretched by a renderer's size for flat areas).
std::string SolidSprite();

// A rounded panel: an object with a SpriteRenderer of the given size, colour and corner radius.
engine::GameObject* MakePanel(engine::GameObject* parent, std::string name, engine::Vec2 size,
                              engine::Color colour = colors::kPanel, float radius = sizes::kWindowRadius,
                              int sortingOrder = kOrderPanel);
// A flat full-size area (backgrounds): a stretched solid sprite.
engine::GameObject* MakeFlat(engine::GameObject* parent, std::string name, engine::Vec2 size,
                             engine::Color colour, int sortingOrder = kOrderBackground);
// A text: an object with a TextMesh.
engine::GameObject* MakeLabel(engine::GameObject* parent, std::string name, std::string text,
                              float fontSize = fonts::kBody, engine::Color colour = colors::kText,
                              int sortingOrder = kOrderPanel + 1);
// A raised rounded button: sprite, box collider of its size, Button, and a child label "Text".
// `onClick` (optional) is added to the button's click handlers.
engine::GameObject* MakeButton(engine::GameObject* parent, std::string name, std::string label,
                               engine::Vec2 size = sizes::kButton, engine::Color colour = colors::kPrimary,
                               std::function<void()> onClick = {}, int sortingOrder = kOrderPanel + 2);
// A round button showing a short icon text (a glyph such as "<" or "?"), as MakeButton otherwise.
engine::GameObject* MakeIconButton(engine::GameObject* parent, std::string name, std::string icon,
                                   float diameter = sizes::kIconButton,
                                   engine::Color colour = colors::kSecondary,
                                   std::function<void()> onClick = {}, int sortingOrder = kOrderPanel + 2);
// A coin counter: a rounded panel named `name` with a gold coin disc "Coin" and the amount text `textName`.
engine::GameObject* MakeCoinCounter(engine::GameObject* parent, std::string name,
                                    std::string textName = "CoinTxt", engine::Vec2 size = {2.2f, 0.8f},
                                    int sortingOrder = kOrderPanel + 2);
// A full-screen dark see-through backdrop with a collider that swallows touches to everything below.
engine::GameObject* MakeBackdrop(engine::GameObject* parent, std::string name,
                                 engine::Color colour = colors::kBackdrop, int sortingOrder = kOrderBackdrop);

// The label TextMesh of a button or counter (its first TextMesh below the object), or nullptr.
engine::TextMesh* LabelOf(engine::GameObject* object);
// The SpriteRenderer of a panel, button or backdrop, or nullptr.
engine::SpriteRenderer* SpriteOf(engine::GameObject* object);

}  // namespace rebus::ui
