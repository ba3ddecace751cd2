#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// An axis-aligned touch area: `size` and `center` in the object's local units (scaled by its world scale;
// rotation is ignored). Only enabled colliders of active objects take touches.
class BoxCollider : public Component {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec3 size_) : size(size_) {}

  Vec3 size{1.f, 1.f, 0.2f};
  Vec3 center;

  // The world point of the centre.
  Vec3 WorldCenter() const;
  // The world half extents (x, y).
  Vec2 WorldHalfSize() const;
  // Whether a world point lies inside (x, y only).
  bool Contains(Vec2 world) const;
};

}  // namespace engine
