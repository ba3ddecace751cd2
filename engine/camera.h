#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// The orthographic view: world units to screen pixels. The camera looks along +z, so smaller z is nearer.
// With the default half-height 6.4 a 720 × 1280 portrait screen shows 7.2 × 12.8 world units, 100 px each;
// world (0, 0) is the screen centre when the camera sits at x = y = 0, y grows upwards.
class Camera : public Component {
 public:
  float orthographicSize = 6.4f;  // half the visible height, world units
  Color background = Color::Black();

  // The camera that draws and receives touches: the first enabled one found (nullptr when none).
  static Camera* Main();

  // Pixels per world unit on the current screen.
  float PixelsPerUnit() const;
  // Screen pixel (origin top left, y down) to world (z of the camera's plane 0).
  Vec2 ScreenToWorld(Vec2 screen) const;
  // World to screen pixel.
  Vec2 WorldToScreen(Vec3 world) const;
  // Half the visible width and height in world units.
  Vec2 HalfExtents() const;
};

// Screen/world conversion for the given camera, or the default view (half-height 6.4 at the origin) when
// null.
Vec2 ScreenToWorld(const Camera* camera, Vec2 screen);
Vec2 WorldToScreen(const Camera* camera, Vec3 world);

}  // namespace engine
