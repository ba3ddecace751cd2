/*
 * Tests points against a box scaled with its object, edges included.
 */
#include "engine/box_collider.h"

#include <cmath>

#include "engine/game_object.h"

namespace engine {

Vec3 BoxCollider::WorldCenter() const {
  return transform().TransformPoint(center);
}

Vec2 BoxCollider::WorldHalfSize() const {
  const Vec3 s = transform().lossyScale();
  // A mirrored object has negative scale; without fabs its half size would be negative and contain
  // no point.
  return {std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2};
}

bool BoxCollider::Contains(Vec2 world) const {
  const Vec3 c = WorldCenter();
  const Vec2 h = WorldHalfSize();
  return std::fabs(world.x - c.x) <= h.x && std::fabs(world.y - c.y) <= h.y;
}

}  // namespace engine
