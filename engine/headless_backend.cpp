/*
 * Runs the engine without a display by feeding it input and stepping frames of a fixed length.
 * Each gesture steps the engine itself, so its effects have been processed on return. Taps and
 * drags report what the touch-down hit, held weakly because later frames may destroy it.
 */
#include "engine/headless_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/box_collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {

HeadlessBackend::HeadlessBackend(Engine& engine, double frameDelta)
    : engine_(engine), frameDelta_(frameDelta > 0 ? frameDelta : 1.0 / 60.0) {}

void HeadlessBackend::Frames(int n) {
  for (int i = 0; i < n; ++i) engine_.Step(frameDelta_);
}

void HeadlessBackend::Advance(double seconds) {
  if (seconds <= 0) return;
  // Rounds up to whole frames; the small slack keeps rounding noise from adding one, so 0.5 s at
  // 1/60 is 30 frames.
  Frames(static_cast<int>(std::ceil(seconds / frameDelta_ - 1e-6)));
}

GameObject* HeadlessBackend::TapWorld(Vec2 world) {
  Input& input = engine_.input();
  input.TouchDown(world);
  engine_.Step(frameDelta_);
  // Read after the first step, because the touch is handled during the frame.
  Weak<GameObject> hit(input.lastHit());
  input.TouchUp(world);
  engine_.Step(frameDelta_);
  return hit.Get();
}

namespace {
Vec2 AimAt(GameObject* object) {
  // The collider's centre may lie away from the transform's position, so it is the better aim.
  if (auto* c = object->GetComponent<BoxCollider>()) return c->WorldCenter().xy();
  return object->transform().position().xy();
}
}  // namespace

GameObject* HeadlessBackend::TapObject(GameObject* object) {
  if (!object) return nullptr;
  return TapWorld(AimAt(object));
}

GameObject* HeadlessBackend::Drag(Vec2 from, Vec2 delta, double seconds) {
  Input& input = engine_.input();
  input.TouchDown(from);
  engine_.Step(frameDelta_);
  Weak<GameObject> hit(input.lastHit());
  // At least one move is made, even for zero seconds. At 1/60, 0.1 s gives 6 moves, the last
  // exactly at the end point, plus one frame each for down and up.
  const int steps = std::max(1, static_cast<int>(std::lround(seconds / frameDelta_)));
  for (int i = 1; i <= steps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    input.TouchMove(from + delta * f);
    engine_.Step(frameDelta_);
  }
  input.TouchUp(from + delta);
  engine_.Step(frameDelta_);
  return hit.Get();
}

GameObject* HeadlessBackend::Drag(GameObject* object, Vec2 delta, double seconds) {
  if (!object) return nullptr;
  return Drag(AimAt(object), delta, seconds);
}

void HeadlessBackend::Type(const std::string& text) {
  engine_.input().TypeText(text);
  engine_.Step(frameDelta_);
}

void HeadlessBackend::Key(const std::string& name) {
  engine_.input().PressKey(name);
  engine_.Step(frameDelta_);
}

}  // namespace engine
