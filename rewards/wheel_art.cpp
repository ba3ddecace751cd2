#include "rewards/wheel_art.h"

#include <cmath>
#include <numbers>

#include "rewards/art_canvas.h"
#include "shell/ui/sprites.h"
#include "shell/ui/style.h"

namespace rebus {

namespace {

namespace c = ui::colors;

constexpr int kSectors = static_cast<int>(std::size(kSectorArt));
constexpr engine::Color kRimGold = engine::Color::FromBytes(255, 196, 40);
constexpr engine::Color kRimDark = engine::Color::FromBytes(196, 120, 10);
constexpr engine::Color kBulb = engine::Color::FromBytes(255, 250, 214);
constexpr engine::Color kSeparator = engine::Color::FromBytes(255, 255, 255, 235);
constexpr float kFaceShare = 0.9f;  // the face's share of the wheel's diameter

engine::Color Shade(engine::Color colour, float k) {
  return {colour.r * k, colour.g * k, colour.b * k, colour.a};
}

// Clockwise degrees from the top of a point given from the centre with y up.
float ClockwiseFromTop(float x, float y) {
  float a = std::atan2(x, y) * 180.f / std::numbers::pi_v<float>;
  return a < 0 ? a + 360.f : a;
}

// The face: the sectors around (cx, cy) with white separators where they meet.
void DrawFace(ArtCanvas& art, float cx, float cy, float radius) {
  const float step = 360.f / kSectors;
  art.PaintDisc(cx, cy, radius, [&](float x, float y) {
    const float a = ClockwiseFromTop(x, y);
    const int sector = static_cast<int>(std::fmod(a + step / 2, 360.f) / step) % kSectors;
    // Light towards the centre, a little darker towards the rim.
    const float r = std::sqrt(x * x + y * y) / radius;
    engine::Color colour = Shade(SectorColour(sector), 1.08f - 0.16f * r);
    const float fromEdge = std::fabs(std::fmod(a + step / 2, step) - step / 2);
    const float across = (step / 2 - fromEdge) * std::numbers::pi_v<float> / 180.f * r * radius;
    if (across < radius * 0.0146f) colour = kSeparator;
    return colour;
  });
}

// The rim of a wheel `size` pixels across: a soft shadow, the dark edge, the gold ring and its bulbs.
void DrawRim(ArtCanvas& art, float size, bool bulbs) {
  const float centre = size / 2;
  const float outer = size / 2 - 1;
  const float rim = outer * kFaceShare;
  const float step = 360.f / kSectors;
  art.Disc(centre, centre + 2, outer, Shade(kRimDark, 0.8f).WithAlpha(0.5f));
  art.Disc(centre, centre, outer, kRimDark);
  art.Ring(centre, centre, rim, outer - size * 0.012f, kRimGold);
  if (!bulbs) return;
  const float bulbRadius = (outer - rim) * 0.32f;
  const float ringMiddle = (rim + outer) / 2;
  for (int k = 0; k < 2 * kSectors; ++k) {
    const float a = (static_cast<float>(k) * step / 2) * std::numbers::pi_v<float> / 180.f;
    art.Disc(centre + ringMiddle * std::sin(a), centre - ringMiddle * std::cos(a), bulbRadius, kBulb);
  }
}

}  // namespace

engine::Color SectorColour(int sector) {
  static constexpr engine::Color kColours[] = {
      c::kPrimary,
      c::kSecondary,
      c::kPink,
      c::kViolet,
      c::kLeaf,
      c::kDanger,
      engine::Color::FromBytes(52, 152, 219),
  };
  return kColours[((sector % kSectors) + kSectors) % kSectors];
}

std::string WheelRimSprite(int pixels) {
  const std::string key = "rewards/wheel_rim_" + std::to_string(pixels);
  if (ArtRegistered(key)) return key;
  ArtCanvas art(pixels, pixels);
  DrawRim(art, static_cast<float>(pixels), true);
  return art.Register(key);
}

std::string WheelFaceSprite(int pixels) {
  const int across = static_cast<int>(std::lround(pixels * kFaceShare)) + 2;  // a pixel under the rim's edge
  const std::string key = "rewards/wheel_face_" + std::to_string(across);
  if (ArtRegistered(key)) return key;
  ArtCanvas art(across, across);
  DrawFace(art, across / 2.f, across / 2.f, across / 2.f - 0.5f);
  // It turns on every frame of a spin; its edge lies under the rim.
  return art.Register(key, /*smooth=*/false);
}

float WheelFaceShare(int pixels) {
  return (std::lround(pixels * kFaceShare) + 2) / static_cast<float>(pixels);
}

std::string WheelPointerSprite() {
  const std::string key = "rewards/wheel_pointer";
  if (ArtRegistered(key)) return key;
  ArtCanvas art(72, 88);
  // A white outline, then the red drop and a light dot on top.
  art.Disc(36, 30, 29, engine::Color::White());
  art.Triangle({9, 40}, {63, 40}, {36, 86}, engine::Color::White());
  art.Disc(36, 30, 23, c::kDanger);
  art.Triangle({15, 38}, {57, 38}, {36, 78}, c::kDanger);
  art.Disc(36, 28, 8, kBulb);
  return art.Register(key);
}

std::string WheelIconSprite() {
  const std::string key = "rewards/wheel_icon";
  if (ArtRegistered(key)) return key;
  ArtCanvas art(96, 96);
  DrawRim(art, 96, false);
  DrawFace(art, 48, 48, 47 * kFaceShare + 1);
  art.Disc(48, 48, 10, kRimGold);
  art.Triangle({40, 2}, {56, 2}, {48, 16}, c::kDanger);
  return art.Register(key);
}

std::string WinGlowSprite() {
  const std::string key = "rewards/win_glow";
  if (ArtRegistered(key)) return key;
  ArtCanvas art(128, 128);
  art.PaintDisc(64, 64, 63, [](float x, float y) {
    const float r = std::sqrt(x * x + y * y) / 63.f;
    return engine::Color::FromBytes(255, 244, 170).WithAlpha(0.85f * (1 - r * r));
  });
  return art.Register(key);
}

void RegisterSpinButtonSprites(engine::Vec2 size) {
  const std::string base = ui::RoundedSprite(size, ui::sizes::kRadius * 1.4f, true);
  ui::RegisterTintedSprite(kFreeSpinSprite, base, c::kPrimary);
  ui::RegisterTintedSprite(kAdsSpinSprite, base, c::kSecondary);
}

}  // namespace rebus
