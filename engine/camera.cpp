/*
 * Finds the active camera and converts between screen pixels and world units. Both conversions
 * reduce the camera to a centre and half height, then scale around the screen's middle, so they
 * are inverses of each other in x and y.
 */
#include "engine/camera.h"

#include "engine/engine.h"
#include "engine/find.h"

namespace engine {
namespace {
constexpr float kDefaultHalfHeight = 6.4f;

struct View {
  Vec2 centre;
  float halfHeight;
};

View ViewOf(const Camera* c) {
  if (!c) return {{0, 0}, kDefaultHalfHeight};
  return {c->transform().position().xy(), c->orthographicSize};
}

float Ppu(const View& v) {
  // A 1280 pixel high screen with half height 6.4 gives 100 pixels per unit; a half height of 0 or
  // less falls back to 100 instead of dividing by it.
  const Vec2 screen = Engine::Get().screenSize();
  return v.halfHeight > 0 ? screen.y / (2 * v.halfHeight) : 100.f;
}
}  // namespace

namespace {
// Depth first: an object's own components come before its children, and an inactive object rules
// out its whole subtree.
Camera* FirstCamera(GameObject& o) {
  if (!o.activeInHierarchy()) return nullptr;
  for (const auto& c : o.components()) {
    if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->isActiveAndEnabled()) return cam;
  }
  for (const auto& child : o.children()) {
    if (Camera* cam = FirstCamera(*child)) return cam;
  }
  return nullptr;
}
}  // namespace

Camera* Camera::Main() {
  for (const auto& root : Engine::Get().world().roots()) {
    if (Camera* cam = FirstCamera(*root)) return cam;
  }
  return nullptr;
}

float Camera::PixelsPerUnit() const {
  return Ppu(ViewOf(this));
}

Vec2 Camera::HalfExtents() const {
  const Vec2 screen = Engine::Get().screenSize();
  const float ppu = PixelsPerUnit();
  return {screen.x / ppu / 2, screen.y / ppu / 2};
}

Vec2 ScreenToWorld(const Camera* camera, Vec2 s) {
  const View v = ViewOf(camera);
  const Vec2 screen = Engine::Get().screenSize();
  const float ppu = Ppu(v);
  // Minus for y because pixels grow downwards: row 0 of 1280 gives 0 + 640 / 100 = 6.4, the top
  // edge.
  return {v.centre.x + (s.x - screen.x / 2) / ppu, v.centre.y - (s.y - screen.y / 2) / ppu};
}

Vec2 WorldToScreen(const Camera* camera, Vec3 w) {
  const View v = ViewOf(camera);
  const Vec2 screen = Engine::Get().screenSize();
  const float ppu = Ppu(v);
  return {screen.x / 2 + (w.x - v.centre.x) * ppu, screen.y / 2 - (w.y - v.centre.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
  // The engine:: prefix is needed, as the member's name hides the free function.
  return engine::ScreenToWorld(this, screen);
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  return engine::WorldToScreen(this, world);
}

}  // namespace engine
