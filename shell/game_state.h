#pragma once

#include "engine/component.h"

namespace engine {
class GameObject;
}

namespace rebus {

// The box-mode scene's three-state screen switch: exactly one of the state objects is active and current.
class GameState : public engine::Component {
 public:
  // Shows the loading animation while active.
  engine::GameObject* stateLoading = nullptr;
  engine::GameObject* statePlaying = nullptr;
  engine::GameObject* statePlayingAnimation = nullptr;
  // The active state object.
  engine::GameObject* currentState = nullptr;

  // Each makes its state current and active and deactivates the other two.
  void SetStateLoading();
  void SetStatePlaying();
  void SetStatePlayingAnimation();

 private:
  void Switch(engine::GameObject* state);
};

// The playing-animation state's component: its animation is always complete and does nothing.
class StatePlayingAnimation : public engine::Component {
 public:
  // Always true.
  bool AnimationCompleted() const { return true; }
  // Does nothing.
  void DoAnimation() {}
};

}  // namespace rebus
