#include "daily/daily_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "daily/calendar_date_item.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "shell/ui/style.h"

namespace rebus::daily {
namespace {

namespace colors = ui::colors;

constexpr int kSide = 96;  // pixels of a calendar picture (drawn at about 0.8 units)

// One RGBA picture, filled pixel by pixel from a coverage function.
struct Canvas {
  int width;
  int height;
  std::vector<std::uint8_t> rgba;

  Canvas(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

  // Paints `colour` over the pixel with the given coverage (0..1), over what is there.
  void Blend(int x, int y, engine::Color colour, float coverage) {
    const float a = std::clamp(coverage, 0.f, 1.f) * colour.a;
    if (a <= 0) return;
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    const float under = rgba[i + 3] / 255.f;
    const float out = a + under * (1 - a);
    const float channels[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c) {
      const float mixed = (channels[c] * a + rgba[i + c] / 255.f * under * (1 - a)) / out;
      rgba[i + c] = static_cast<std::uint8_t>(std::lround(255 * mixed));
    }
    rgba[i + 3] = static_cast<std::uint8_t>(std::lround(255 * out));
  }

  void Register(const std::string& name) {
    engine::SpriteAsset asset;
    asset.width = width;
    asset.height = height;
    asset.rgba = std::move(rgba);
    engine::Engine::Get().assets().RegisterSprite(name, std::move(asset));
  }
};

// Signed distance from a pixel centre to a rounded square's edge (negative inside).
float RoundedDistance(float px, float py, float side, float radius) {
  const float qx = std::fabs(px - side / 2) - (side / 2 - radius);
  const float qy = std::fabs(py - side / 2) - (side / 2 - radius);
  return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
}

float DiscDistance(float px, float py, float side) {
  return std::hypot(px - side / 2, py - side / 2) - side / 2;
}

// A disc of `fill`, with a rim of `rim` (`rimWidth` pixels) when rimWidth > 0.
void DrawDisc(const std::string& name, engine::Color fill, engine::Color rim = {}, float rimWidth = 0) {
  Canvas canvas(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float d = DiscDistance(x + 0.5f, y + 0.5f, kSide);
      canvas.Blend(x, y, fill, 0.5f - d);
      if (rimWidth > 0) canvas.Blend(x, y, rim, std::min(0.5f - d, d + rimWidth + 0.5f));
    }
  }
  canvas.Register(name);
}

// A rounded square: filled, or only its outline `width` pixels wide.
void DrawRoundedSquare(const std::string& name, engine::Color colour, float radius, float width = 0) {
  Canvas canvas(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float d = RoundedDistance(x + 0.5f, y + 0.5f, kSide, radius);
      const float coverage = width > 0 ? std::min(0.5f - d, d + width + 0.5f) : 0.5f - d;
      canvas.Blend(x, y, colour, coverage);
    }
  }
  canvas.Register(name);
}

}  // namespace

void RegisterDailySprites() {
  engine::Assets& assets = engine::Engine::Get().assets();
  if (assets.FindSprite(kDoneIcon)) return;
  const engine::Color white = engine::Color::White();
  DrawDisc(kDoneIcon, colors::kSuccess);
  DrawDisc(kTriedIcon, colors::kPrimary);
  DrawDisc(kMissedIcon, colors::kLocked);
  DrawDisc(kIdleIcon, colors::kGold);
  DrawDisc(CalendarDateItem::kChosenDone, colors::kLeaf, white, 7);
  DrawDisc(CalendarDateItem::kChosenTried, colors::kPrimaryDark, white, 7);
  DrawRoundedSquare(CalendarDateItem::kChosenFrame, colors::kSecondary, 22);
  DrawRoundedSquare(kTodayRing, colors::kViolet, 22, 7);
  DrawRoundedSquare(kWeeklyMask, colors::kPanelRim, 14);
}

}  // namespace rebus::daily
