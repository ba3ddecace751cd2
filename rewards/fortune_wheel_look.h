#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Button;
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace rebus {

class FortuneScript;
class WheelControllerNew;

// What the wheel's window shows for its state: the spin button's text and tint (free spin, spin for a
// video, loading, offline, spinning), the line about free spins, the "+N" label hidden when a new spin
// starts, the prize's sector lit while the prize shows, and the still parts over the sliding wheel.
class FortuneWheelLook : public engine::Component {
 public:
  engine::Weak<FortuneScript> window;
  engine::Weak<WheelControllerNew> wheel;
  engine::Weak<engine::Button> spinButton;
  engine::Weak<engine::SpriteRenderer> spinSprite;
  engine::Weak<engine::TextMesh> spinLabel;
  engine::Weak<engine::TextMesh> info;
  engine::Weak<engine::GameObject> wonText;
  // The parts that do not turn (the pointer, the rim) follow the wheel body as it slides in and out.
  struct Follower {
    engine::Weak<engine::GameObject> object;
    engine::Vec3 offset;  // its place while the body rests
  };
  std::vector<Follower> followers;

  // The spin button's text for the window's state now.
  std::string SpinText() const;

 protected:
  void Update() override;
};

// The top bar's wheel button: a badge while a free spin is left, and a little wobble of the wheel then.
class WheelButtonLook : public engine::Component {
 public:
  engine::Weak<engine::GameObject> badge;

 protected:
  void Update() override;

 private:
  double wobbleClock_ = 0;
};

}  // namespace rebus
