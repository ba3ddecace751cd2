#pragma once

#include "engine/component.h"
#include "shell/ui/style.h"

namespace PictavoNewModeUserPlaymode {

// A burst of small coloured stars flying out from the object and fading, each time the object is shown
// (the box mode's particles: a solve, the level-complete window, an opened or unlocked box).
class StarBurst : public engine::Component {
 public:
  int count = 12;
  float radius = 1.6f;
  float duration = 0.8f;
  float starSize = 0.24f;
  rebus::ui::Layer layer{rebus::ui::Band::Effects};
  // The burst hides its object when it is over.
  bool hideWhenDone = true;

  // Starts a burst now.
  void Play();

 protected:
  void OnEnable() override;
};

}  // namespace PictavoNewModeUserPlaymode
