#pragma once

#include "engine/component.h"

namespace engine {
class BoxCollider;
class Button;
class SpriteRenderer;
}  // namespace engine

namespace rebus {

// One mark of the rebus marks row: its place, whether it is solved, and its touch item.
class StageImage : public engine::Component {
 public:
  bool unlocked = false;  // the place is solved
  int levelNumber = 0;    // the place, 0-based
  bool large = false;     // shown enlarged (the shown place)
  engine::BoxCollider* collider = nullptr;
  engine::Button* button = nullptr;

  // The mark's sprite renderer (nullptr when it has none).
  engine::SpriteRenderer* sprite() const;
};

}  // namespace rebus
