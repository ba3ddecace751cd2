/*
 * Draws soft-edged shapes into a block of RGBA bytes in memory. Each shape scans its bounding box,
 * clipped to the canvas, and measures the signed distance from each pixel's centre to its outline.
 * Coverage turns that distance into a share of the pixel, and Blend mixes the colour in by that
 * share. Later shapes lie over earlier ones, so the order of calls matters. Register then hands a
 * copy of the pixels to the engine's assets.
 */
#include "rewards/art_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "engine/engine.h"

namespace rebus {

namespace {

float Clamp01(float v) {
  return std::clamp(v, 0.f, 1.f);
}

// Coverage of a pixel by a shape whose signed distance (pixels, negative inside) is d.
float Coverage(float d) {
  // The edge is one pixel wide: d = -0.5 gives 1, d = 0 gives 0.5 and d = 0.5 gives 0.
  return Clamp01(0.5f - d);
}

// Twice the signed area of a, b, p: its sign tells the side of the line a-b on which p lies, and
// divided by the length of a-b it is p's distance from that line.
float Cross(engine::Vec2 a, engine::Vec2 b, engine::Vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

// Four zero bytes per pixel, so the canvas starts fully transparent.
ArtCanvas::ArtCanvas(int width, int height)
    : width_(width), height_(height), rgba_(static_cast<size_t>(width) * height * 4, 0) {}

void ArtCanvas::Blend(int x, int y, engine::Color colour, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float a = Clamp01(colour.a * coverage);
  if (a <= 0) return;
  std::uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  const float da = p[3] / 255.f;
  // Source-over with colours not premultiplied by alpha, hence the division by the resulting alpha
  // below. Over a clear pixel (da = 0) the colour is kept whole and only alpha is a; with a = 0.5
  // over an opaque pixel the two colours are averaged.
  const float out = a + da * (1 - a);
  const float src[3] = {colour.r, colour.g, colour.b};
  for (int i = 0; i < 3; ++i) {
    const float d = p[i] / 255.f;
    const float v = out > 0 ? (src[i] * a + d * da * (1 - a)) / out : 0;
    p[i] = static_cast<std::uint8_t>(std::lround(255 * Clamp01(v)));
  }
  p[3] = static_cast<std::uint8_t>(std::lround(255 * Clamp01(out)));
}

void ArtCanvas::Disc(float cx, float cy, float radius, engine::Color colour) {
  PaintDisc(cx, cy, radius, [colour](float, float) { return colour; });
}

void ArtCanvas::PaintDisc(float cx, float cy, float radius,
                          const std::function<engine::Color(float x, float y)>& paint) {
  // One pixel of margin on each side, since the soft edge reaches half a pixel beyond the radius.
  const int x0 = std::max(0, static_cast<int>(cx - radius - 1));
  const int x1 = std::min(width_ - 1, static_cast<int>(cx + radius + 1));
  const int y0 = std::max(0, static_cast<int>(cy - radius - 1));
  const int y1 = std::min(height_ - 1, static_cast<int>(cy + radius + 1));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy) - radius;
      const float c = Coverage(d);
      // Rows run downwards, so dy is negated to give paint a y that points up.
      if (c > 0) Blend(x, y, paint(dx, -dy), c);
    }
  }
}

void ArtCanvas::Ring(float cx, float cy, float inner, float outer, engine::Color colour) {
  const int x0 = std::max(0, static_cast<int>(cx - outer - 1));
  const int x1 = std::min(width_ - 1, static_cast<int>(cx + outer + 1));
  const int y0 = std::max(0, static_cast<int>(cy - outer - 1));
  const int y1 = std::min(height_ - 1, static_cast<int>(cy + outer + 1));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float r = std::sqrt(dx * dx + dy * dy);
      // The larger of the two distances is negative only between the circles. With radii 10 and
      // 20, r = 15 gives -5 (inside) and r = 8 gives 2 (in the hole).
      const float c = Coverage(std::max(r - outer, inner - r));
      if (c > 0) Blend(x, y, colour, c);
    }
  }
}

void ArtCanvas::RoundRect(float left, float top, float right, float bottom, float radius,
                          engine::Color colour) {
  const float w = right - left, h = bottom - top;
  // A radius above half the shorter side would make the inner box negative, so it is capped there
  // and the short ends become half circles.
  const float r = std::min({radius, w / 2, h / 2});
  for (int y = std::max(0, static_cast<int>(top) - 1);
       y <= std::min(height_ - 1, static_cast<int>(bottom) + 1); ++y) {
    for (int x = std::max(0, static_cast<int>(left) - 1);
         x <= std::min(width_ - 1, static_cast<int>(right) + 1); ++x) {
      // The absolute value folds the four corners into one; qx and qy are measured from the inner
      // box that remains when r is taken off each side.
      const float qx = std::fabs(x + 0.5f - (left + w / 2)) - (w / 2 - r);
      const float qy = std::fabs(y + 0.5f - (top + h / 2)) - (h / 2 - r);
      const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
      // For a 20 by 20 square with r = 4, a point 10 to the right of the centre has qx = 4 and qy
      // = -6, so d = 4 + 0 - 4 = 0, on the edge.
      const float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
      const float c = Coverage(d);
      if (c > 0) Blend(x, y, colour, c);
    }
  }
}

void ArtCanvas::Triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color colour) {
  // Puts the corners in one winding order, whichever way the caller gave them, so that the inside
  // is negative for every edge.
  if (Cross(a, b, c) < 0) std::swap(b, c);
  const auto edge = [](engine::Vec2 p, engine::Vec2 q, engine::Vec2 point) {
    const float length = std::hypot(q.x - p.x, q.y - p.y);
    return length > 0 ? -Cross(p, q, point) / length : 0.f;  // negative inside
  };
  const int x0 = std::max(0, static_cast<int>(std::min({a.x, b.x, c.x})) - 1);
  const int x1 = std::min(width_ - 1, static_cast<int>(std::max({a.x, b.x, c.x})) + 1);
  const int y0 = std::max(0, static_cast<int>(std::min({a.y, b.y, c.y})) - 1);
  const int y1 = std::min(height_ - 1, static_cast<int>(std::max({a.y, b.y, c.y})) + 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const engine::Vec2 p{x + 0.5f, y + 0.5f};
      // A point is inside only when it is inside all three edges, so the largest distance decides.
      const float d = std::max({edge(a, b, p), edge(b, c, p), edge(c, a, p)});
      const float cover = Coverage(d);
      if (cover > 0) Blend(x, y, colour, cover);
    }
  }
}

std::string ArtCanvas::Register(const std::string& key, bool smooth) const {
  engine::SpriteAsset asset;
  asset.smooth = smooth;
  asset.width = width_;
  asset.height = height_;
  // Copied, not moved: the canvas can be drawn on further and registered again.
  asset.rgba = rgba_;
  engine::Engine::Get().assets().RegisterSprite(key, std::move(asset));
  return key;
}

bool ArtRegistered(const std::string& key) {
  return engine::Engine::Get().assets().FindSprite(key) != nullptr;
}

}  // namespace rebus
