#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace rebus {

namespace Animations {
class CoinsAwardAnimation;
}

// The coin animation's test starter: flies an award of 1000 coins from a win pop-up's icon to the top
// bar's coin counter, ending at the stored balance, and logs "AnimationEnd" when the last coin lands.
class CoinsAddAnimation : public engine::Component {
 public:
  engine::Weak<Animations::CoinsAwardAnimation> animation;
  engine::Weak<engine::GameObject> winIcon;
  engine::Weak<engine::GameObject> counter;
  engine::Weak<engine::TextMesh> counterLabel;

  // Runs the test award.
  void Test();
};

}  // namespace rebus
