/*
 * Turns pointer drags into movement of a content transform along one axis and keeps it gliding or
 * springing back after release. Positions are handled as offsets from contentStart that grow in
 * the scroll direction, read by Offset and written by SetOffset, which also tells the listeners.
 * DragTo only moves the content; Update samples that movement each frame to estimate velocity_,
 * which the glide uses up after EndDrag. Steps use unscaled time, so scrolling continues while
 * game time is frozen. With both axis flags set, the horizontal axis is used.
 */
#include "engine/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/internal/guard.h"
#include "engine/time.h"

namespace engine {

void ScrollRect::SetContent(Transform* c, Vec2 size) {
  content = c;
  contentSize = size;
  if (c) contentStart = c->localPosition().xy();
  velocity_ = 0;
}

float ScrollRect::ScrollRange() const {
  return std::max(0.f,
                  vertical && !horizontal ? contentSize.y - viewportSize.y : contentSize.x - viewportSize.x);
}

float ScrollRect::Offset() const {
  if (!content) return 0;
  const Vec3 p = content->localPosition();
  return (vertical && !horizontal) ? p.y - contentStart.y : contentStart.x - p.x;
}

void ScrollRect::SetOffset(float offset) {
  if (!content) return;
  Vec3 p = content->localPosition();
  if (vertical && !horizontal) {
    p.y = contentStart.y + offset;
  } else {
    p.x = contentStart.x - offset;
  }
  // An unchanged position raises no event, as when a drag pushes on against a clamped end.
  if (p == content->localPosition()) return;
  content->SetLocalPosition(p);
  const float n = normalizedPosition();
  detail::Guard("onValueChanged", [&] { onValueChanged.Invoke(n); });
}

float ScrollRect::normalizedPosition() const {
  const float range = ScrollRange();
  return range > 0 ? Offset() / range : 0.f;
}

void ScrollRect::SetNormalizedPosition(float n) {
  velocity_ = 0;
  SetOffset(n * ScrollRange());
}

bool ScrollRect::ViewportContains(Vec2 world) const {
  const Vec3 c = transform().position();
  const Vec3 s = transform().lossyScale();
  return std::fabs(world.x - c.x) <= std::fabs(viewportSize.x * s.x) / 2 &&
         std::fabs(world.y - c.y) <= std::fabs(viewportSize.y * s.y) / 2;
}

namespace {
// The pointer along the scroll axis in the content's parent units, so a drag moves the content with the
// finger under a scaled parent too.
float AxisCoord(const ScrollRect& s, Vec2 world) {
  const bool vertical = s.vertical && !s.horizontal;
  float scale = 1.f;
  if (const Transform* parent = s.content ? s.content->parent() : nullptr) {
    const Vec3 lossy = parent->lossyScale();
    scale = std::fabs(vertical ? lossy.y : lossy.x);
  }
  // A parent collapsed to almost zero scale counts as 1, which keeps the division finite.
  if (scale < 1e-6f) scale = 1.f;
  return (vertical ? world.y : -world.x) / scale;
}
}  // namespace

// Offsets inside the range pass unchanged; the excess e beyond an end shrinks to view * e / (e + 2
// * view). With a view of 10, pulling 20 too far shows 5, and the overshoot stays below the view
// size however far the pull goes.
float ScrollRect::Rubber(float raw) const {
  const float range = ScrollRange();
  const float view = std::max(0.01f, (vertical && !horizontal) ? viewportSize.y : viewportSize.x);
  auto curve = [view](float e) { return view * e / (e + 2 * view); };
  if (raw < 0) return -curve(-raw);
  if (raw > range) return range + curve(raw - range);
  return raw;
}

void ScrollRect::BeginDrag(Vec2 world) {
  if (!content) return;
  dragging_ = true;
  velocity_ = 0;
  dragStartOffset_ = Offset();
  dragStartPointer_ = AxisCoord(*this, world);
  lastOffset_ = dragStartOffset_;
  hasLast_ = true;
}

void ScrollRect::DragTo(Vec2 world) {
  if (!dragging_ || !content) return;
  // Measured from the start of the drag, not from the last move, so the damping below is not
  // applied again to an already damped offset.
  float raw = dragStartOffset_ + (AxisCoord(*this, world) - dragStartPointer_);
  switch (movementType) {
    case Movement::Clamped:
      raw = std::clamp(raw, 0.f, ScrollRange());
      break;
    case Movement::Elastic:
      raw = Rubber(raw);
      break;
    case Movement::Unrestricted:
      break;
  }
  SetOffset(raw);
}

void ScrollRect::EndDrag() {
  dragging_ = false;
  hasLast_ = false;
  if (!inertia) velocity_ = 0;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  hasLast_ = false;
  velocity_ = 0;
}

void ScrollRect::Update() {
  if (!content) return;
  const float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  float offset = Offset();
  if (dragging_) {
    const float instant = hasLast_ ? (offset - lastOffset_) / dt : 0.f;
    // Moves a share of the way to this frame's speed: 20% at dt 0.02, all of it from 0.1 s up. A
    // finger held still therefore bleeds the speed off before release.
    velocity_ = velocity_ + (instant - velocity_) * std::min(1.f, dt * 10.f);
    lastOffset_ = offset;
    hasLast_ = true;
    return;
  }
  const float range = ScrollRange();
  if (movementType == Movement::Elastic && (offset < 0 || offset > range)) {
    const float target = std::clamp(offset, 0.f, range);
    // About 2% of the overshoot is left after `elasticity` seconds, since exp(-4) is about 0.018.
    // The floor avoids dividing by zero.
    const float tau = std::max(0.001f, elasticity / 4);
    offset = target + (offset - target) * std::exp(-dt / tau);
    // The exponential only approaches the target, so the last bit is snapped to end the spring.
    if (std::fabs(offset - target) < 1e-4f) offset = target;
    velocity_ = 0;
    SetOffset(offset);
    return;
  }
  if (!inertia || velocity_ == 0) {
    velocity_ = 0;
    return;
  }
  // Raising to dt makes the decay independent of frame rate: at 0.135, a speed of 10 is 1.35 after
  // one second.
  velocity_ *= std::pow(decelerationRate, dt);
  if (std::fabs(velocity_) < 0.01f) velocity_ = 0;
  offset += velocity_ * dt;
  if (movementType == Movement::Clamped && (offset < 0 || offset > range)) {
    offset = std::clamp(offset, 0.f, range);
    velocity_ = 0;
  }
  SetOffset(offset);
}

}  // namespace engine
