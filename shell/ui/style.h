#pragma once

// The game's look, declared once: the palette and its colour roles, font sizes, common sizes and the named
// layer bands every screen draws in. Builders of the kit (shell/ui/) take roles, fonts and layers; only
// drawing code that makes its own pictures reads the palette directly.
//
// Look: a warm casual look on a cream / sky background; orange for primary actions, teal for secondary
// ones, dark brown text, green for success, red for danger.
// Units: world units of the default camera (100 px each; a 720 x 1280 screen shows 7.2 x 12.8 units).
// Font sizes are line heights in world units.

#include "engine/math.h"

namespace rebus::ui {

// The palette: every colour of the game's screens.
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
inline constexpr engine::Color kWrong = engine::Color::FromBytes(220, 30, 30);  // a wrong answer's text
inline constexpr engine::Color kGold = engine::Color::FromBytes(255, 204, 51);
inline constexpr engine::Color kPink = engine::Color::FromBytes(236, 94, 132);
inline constexpr engine::Color kViolet = engine::Color::FromBytes(142, 98, 214);
inline constexpr engine::Color kLeaf = engine::Color::FromBytes(96, 178, 40);
inline constexpr engine::Color kPanel = engine::Color::FromBytes(255, 252, 243);  // window body
inline constexpr engine::Color kPanelRim = engine::Color::FromBytes(240, 214, 170);
inline constexpr engine::Color kLocked = engine::Color::FromBytes(168, 150, 132);     // locked items
inline constexpr engine::Color kBackdrop = engine::Color::FromBytes(20, 12, 4, 166);  // dark see-through
inline constexpr engine::Color kShade = engine::Color::FromBytes(53, 44, 40, 170);    // a bar behind a window
}  // namespace colors

// What a colour is for; the style maps each role to the palette.
enum class Role {
  Sky,          // scene backgrounds, the camera
  Cream,        // bars, light areas
  Surface,      // window bodies
  Rim,          // slots, tracks
  Primary,      // the main action
  PrimaryDark,  // emphasis texts
  Secondary,    // other actions
  Text,         // dark text
  TextLight,    // text on coloured shapes
  Success,
  Danger,
  Gold,  // coins, highlights
  Locked,
  Backdrop,  // dark see-through cover
  Clear,     // fully see-through (touch catchers)
};

// Text sizes.
enum class Font { Title, Heading, Button, Body, Small };

// Named layers, bottom to top; a band is a base sorting order and the depth (z) its windows sit at.
enum class Band {
  Background,
  Scene,
  Bar,
  Grid,
  Effects,
  Overlay,
  Backdrop,
  Window,
  Dialog,
  PopUp,
  Tutorial,
  Front,
  System  // the platform's own screens (ads, leaderboard) over everything the game draws
};

// A place in a band: its base order plus `offset` (the parts of a window stack up from its base).
struct Layer {
  Band band = Band::Scene;
  int offset = 0;
};

// Common sizes (world units).
namespace sizes {
inline constexpr engine::Vec2 kButton{3.2f, 0.95f};
inline constexpr engine::Vec2 kWideButton{4.6f, 1.0f};
inline constexpr float kIconButton = 0.95f;  // diameter
inline constexpr float kRadius = 0.28f;      // corner radius of buttons and panels
inline constexpr float kWindowRadius = 0.45f;
inline constexpr engine::Vec2 kScreenCover{9.f, 14.f};  // a flat background of a scene
}  // namespace sizes

// The style: colour roles, font sizes and layer bands, filled once.
struct Style {
  engine::Color roles[static_cast<int>(Role::Clear) + 1];
  float fonts[static_cast<int>(Font::Small) + 1];
  int bandOrders[static_cast<int>(Band::System) + 1];
  float bandDepths[static_cast<int>(Band::System) + 1];
};

// The game's style.
const Style& TheStyle();

// The colour of a role.
engine::Color ColorOf(Role role);
// The line height of a font size.
float SizeOf(Font font);
// The sorting order of a layer.
int OrderOf(Layer layer);
// The depth (local z) a window of that band sits at in its scene.
float DepthOf(Band band);

// A colour given by its role or, for art of its own, outright.
class Paint {
 public:
  constexpr Paint(Role role) : role_(role) {}                             // NOLINT: a role reads as a paint
  constexpr Paint(engine::Color color) : color_(color), custom_(true) {}  // NOLINT
  // The colour.
  engine::Color Resolve() const { return custom_ ? color_ : ColorOf(role_); }

 private:
  Role role_ = Role::Surface;
  engine::Color color_;
  bool custom_ = false;
};

}  // namespace rebus::ui
