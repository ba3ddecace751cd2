#pragma once

// A small RGBA canvas the rewards draw their pictures on (the wheel, its pointer, the gift boxes), with
// soft-edged shapes, registered in the engine's assets once per key.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace rebus {

// Pixels, rows top first; coordinates are pixels from the top left, y down.
class ArtCanvas {
 public:
  ArtCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Blends a colour over one pixel with a coverage of 0 … 1 (outside the canvas: nothing).
  void Blend(int x, int y, engine::Color colour, float coverage = 1.f);
  // A disc.
  void Disc(float cx, float cy, float radius, engine::Color colour);
  // A ring between two radii.
  void Ring(float cx, float cy, float inner, float outer, engine::Color colour);
  // A rectangle with rounded corners (left, top, right, bottom).
  void RoundRect(float left, float top, float right, float bottom, float radius, engine::Color colour);
  // A triangle.
  void Triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color colour);
  // Every pixel whose centre lies inside the disc gets the colour `paint` returns for it (with the disc's
  // soft edge): paint(x, y) with x, y from the centre, y up.
  void PaintDisc(float cx, float cy, float radius,
                 const std::function<engine::Color(float x, float y)>& paint);

  // Registers the pixels under `key` (replacing an older picture of that key); returns the key. A picture
  // that is not `smooth` is scaled and turned with nearest pixels.
  std::string Register(const std::string& key, bool smooth = true) const;

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> rgba_;
};

// Whether a picture of that key is registered.
bool ArtRegistered(const std::string& key);

}  // namespace rebus
