#include "shell/ui/sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/assets.h"
#include "engine/engine.h"

namespace rebus::ui {
namespace {

constexpr float kPixelsPerUnit = 100.f;
constexpr int kMaxSide = 512;
constexpr float kRimPixels = 2.5f;
constexpr float kShadeShare = 0.16f;  // bottom share of a raised shape that is shaded

// A 0..1 share as a byte, rounded (the value is never negative).
std::uint8_t ToByte(float share) {
  return static_cast<std::uint8_t>(255.f * share + 0.5f);
}

// Rasterises a rounded rectangle: white, a slightly darker rim, the bottom share darker when raised;
// the alpha covers the shape with a one-pixel soft edge. The shape is symmetric left to right, so each
// row's left half is worked out and mirrored, and the square root is taken only in the corners.
std::vector<std::uint8_t> DrawRounded(int w, int h, float r, bool raised) {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  const float shadeTop = fh * (1.f - kShadeShare);
  const std::uint8_t rim = ToByte(0.86f);
  const std::uint8_t shaded = ToByte(0.8f);
  const int half = (w + 1) / 2;
  for (int y = 0; y < h; ++y) {
    // Signed distance (pixels) from the pixel centre to the edge; negative inside.
    const float qy = std::fabs(y + 0.5f - fh / 2) - (fh / 2 - r);
    const float oy = std::max(qy, 0.f);
    const bool shadedRow = raised && y + 0.5f > shadeTop;
    std::uint8_t* row = rgba.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < half; ++x) {
      const float qx = std::fabs(x + 0.5f - fw / 2) - (fw / 2 - r);
      const float ox = std::max(qx, 0.f);
      const float outside = ox > 0 && oy > 0 ? std::sqrt(ox * ox + oy * oy) : ox + oy;
      const float d = outside + std::min(std::max(qx, qy), 0.f) - r;
      const float alpha = std::clamp(0.5f - d, 0.f, 1.f);
      if (alpha <= 0) continue;
      std::uint8_t value = d > -kRimPixels ? rim : 255;
      if (shadedRow) value = std::min(value, shaded);
      const std::uint8_t pixel[4] = {value, value, value, ToByte(alpha)};
      std::copy(pixel, pixel + 4, row + static_cast<size_t>(x) * 4);
      std::copy(pixel, pixel + 4, row + static_cast<size_t>(w - 1 - x) * 4);
    }
  }
  return rgba;
}

engine::Assets& TheAssets() {
  return engine::Engine::Get().assets();
}

}  // namespace

std::string RoundedSprite(engine::Vec2 size, float radius, bool raised) {
  float w = std::max(size.x * kPixelsPerUnit, 2.f);
  float h = std::max(size.y * kPixelsPerUnit, 2.f);
  float r = std::max(radius * kPixelsPerUnit, 0.f);
  const float longest = std::max(w, h);
  if (longest > kMaxSide) {
    const float k = kMaxSide / longest;
    w *= k;
    h *= k;
    r *= k;
  }
  const int wi = std::max(2, static_cast<int>(std::lround(w)));
  const int hi = std::max(2, static_cast<int>(std::lround(h)));
  const float ri = std::min({r, wi / 2.f, hi / 2.f});
  std::string key =
      fmt::format("ui/round_{}x{}_r{}{}", wi, hi, static_cast<int>(std::lround(ri)), raised ? "_raised" : "");
  if (!TheAssets().FindSprite(key)) {
    engine::SpriteAsset asset;
    asset.width = wi;
    asset.height = hi;
    asset.rgba = DrawRounded(wi, hi, ri, raised);
    TheAssets().RegisterSprite(key, std::move(asset));
  }
  return key;
}

std::string DiscSprite(float diameter) {
  return RoundedSprite({diameter, diameter}, diameter / 2, false);
}

std::string RegisterTintedSprite(const std::string& key, const std::string& baseKey, engine::Color colour) {
  const engine::SpriteAsset* base = TheAssets().FindSprite(baseKey);
  if (!base) return key;
  engine::SpriteAsset copy = *base;
  const float k[4] = {colour.r, colour.g, colour.b, colour.a};
  for (size_t i = 0; i < copy.rgba.size(); ++i) {
    copy.rgba[i] = ToByte(copy.rgba[i] / 255.f * std::clamp(k[i % 4], 0.f, 1.f));
  }
  TheAssets().RegisterSprite(key, std::move(copy));
  return key;
}

std::string FadeSprite() {
  static constexpr char kKey[] = "ui/fade";
  if (!TheAssets().FindSprite(kKey)) {
    constexpr int kW = 4, kH = 64;
    engine::SpriteAsset asset;
    asset.width = kW;
    asset.height = kH;
    asset.rgba.assign(kW * kH * 4, 255);
    for (int y = 0; y < kH; ++y) {
      const float t = static_cast<float>(y) / (kH - 1);  // 0 at the top row
      const auto alpha = static_cast<std::uint8_t>(std::lround(255 * t * t * (3 - 2 * t)));
      for (int x = 0; x < kW; ++x) asset.rgba[(static_cast<size_t>(y) * kW + x) * 4 + 3] = alpha;
    }
    TheAssets().RegisterSprite(kKey, std::move(asset));
  }
  return kKey;
}

std::string SolidSprite() {
  static constexpr char kKey[] = "ui/solid";
  if (!TheAssets().FindSprite(kKey)) {
    engine::SpriteAsset asset;
    asset.width = 4;
    asset.height = 4;
    asset.rgba.assign(4 * 4 * 4, 255);
    TheAssets().RegisterSprite(kKey, std::move(asset));
  }
  return kKey;
}

}  // namespace rebus::ui
