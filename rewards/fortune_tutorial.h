#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace rebus {

// The regular-mode tutorial that points at the fortune wheel's button the first time: a dark layer, the
// wheel button lifted above it, a hint text and a pointing hand. Its state is "fortuneWheelTutorial"
// (0 not shown, 1 showing, 2 closed).
class FortuneTutorial : public engine::Component {
 public:
  engine::Weak<engine::GameObject> wheelButton;
  engine::Weak<engine::SpriteRenderer> darkBackground;
  engine::Weak<engine::GameObject> hintText;
  engine::Weak<engine::GameObject> hand;
  // The top bar's buttons (Part of the shell's top-buttons controller).
  std::function<void()> disableTopButtons;
  std::function<void()> enableTopButtons;

  float tutorialAppearingSpeed = 0.3f;
  bool tutorialOpened = false;

  // Shows the tutorial (the stage map calls it after a stage unlock while the state is 0).
  void OpenTutorial();
  // Closes it for good (the wheel's window opens while it shows).
  void CloseTutorial();

 protected:
  void Awake() override;

 private:
  engine::Vec3 handStart_;
  engine::Color background_;
  int buttonOrder_ = 0;
  engine::Vec3 buttonPosition_;
};

}  // namespace rebus
