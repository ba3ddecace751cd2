#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// Draws a sprite (a named asset) tinted by a colour. Its world size is `size` when set, otherwise the
// asset's pixel size / pixelsPerUnit; both are multiplied by the object's world scale.
class SpriteRenderer : public Component {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string sprite_) : sprite(std::move(sprite_)) {}

  std::string sprite;    // asset key; empty draws nothing
  Color color;           // tint (alpha included)
  int sortingOrder = 0;  // higher draws on top
  Vec2 size;             // world units; zero: from the asset
  float pixelsPerUnit = 100.f;
  Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom left
  bool flipX = false;
  bool flipY = false;

  // The world-unit size before the object's scale (from `size` or the asset).
  Vec2 LocalSize() const;
};

}  // namespace engine
