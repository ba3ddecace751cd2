#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace engine {

class Transform;

// A scrolling area: dragging moves `content` along one axis inside the viewport (centred on this object);
// after release it glides on (inertia: the speed is multiplied by decelerationRate every second) and, when
// elastic, springs back inside its range. normalizedPosition is 0 at the start (top, or left) and 1 at the
// end (bottom, or right): vertically content y = start y + n × range, horizontally x = start x − n × range,
// with range = contentSize − viewportSize along the axis.
class ScrollRect : public Component {
 public:
  enum class Movement { Elastic, Clamped, Unrestricted };

  Transform* content = nullptr;
  bool horizontal = false;
  bool vertical = true;
  Vec2 viewportSize{7.2f, 12.8f};
  Vec2 contentSize{7.2f, 12.8f};
  Vec2 contentStart;  // content local x, y at normalized 0 (SetContent captures it)
  Movement movementType = Movement::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;
  // Raised with the new normalized position when the content moves.
  Event<float> onValueChanged;

  // Sets the content and its size; its current position becomes normalized 0.
  void SetContent(Transform* content, Vec2 contentSize);
  // 0..1 along the scrolling axis (outside while overscrolled).
  float normalizedPosition() const;
  // Moves the content there at once and stops gliding.
  void SetNormalizedPosition(float n);
  // Units the content can scroll.
  float ScrollRange() const;
  // Current glide speed along the axis, units per second.
  float velocity() const { return velocity_; }
  void StopMovement() { velocity_ = 0; }
  // A touch is dragging this area.
  bool isDragging() const { return dragging_; }

  // Input hooks (called by the input service).
  void BeginDrag(Vec2 world);
  void DragTo(Vec2 world);
  void EndDrag();
  // Whether a world point lies in the viewport.
  bool ViewportContains(Vec2 world) const;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  float Offset() const;  // content position along the axis relative to the start, scroll direction positive
  void SetOffset(float offset);
  float Rubber(float raw) const;

  bool dragging_ = false;
  float velocity_ = 0;
  float dragStartOffset_ = 0;
  float dragStartPointer_ = 0;
  float lastOffset_ = 0;
  bool hasLast_ = false;
};

}  // namespace engine
