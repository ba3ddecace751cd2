#pragma once

#include "engine/component.h"
#include "engine/task.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace rebus {

// The animated scene change: the trigger "Start" plays the closing animation, then the scene loads.
class LoadingTransition : public engine::Component {
 public:
  // The animator with the trigger "Start" (on this object when unset).
  engine::Animator* transition = nullptr;
  // Seconds the closing animation needs.
  float transitionTime = 0.5f;

  // Closes the screen and loads the scene with that build index.
  void LoadMainMenuFromloading(int levelIndex);
  // The task behind it: trigger "Start", wait transitionTime, load.
  engine::Task LoadLevel(int levelIndex);
  // A transition is under way.
  bool running() const { return running_; }

 protected:
  void Awake() override;

 private:
  bool running_ = false;
};

// Makes the transition object "LoadingTransition" under `parent`: a full-screen curtain that fades in when
// "Start" is set (and swallows touches from then on); with `openOnEnter` it first fades out as its scene
// opens.
LoadingTransition* MakeLoadingTransition(engine::GameObject* parent, float transitionTime = 0.5f,
                                         bool openOnEnter = true);

}  // namespace rebus
