#pragma once

// The stage map's one-time pointer at the fortune wheel's button: a dark cover that takes the touches
// below the top bar, the hint text and a pointing hand.

#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace rebus {

class FortuneTutorial;

// Where the overlay's parts go.
struct FortuneTutorialDef {
  float coverDepth = -1.5f;  // world z of the dark cover: behind the top bar, in front of the scene
  engine::Vec3 textAt{0, 3.5f, -3.f};
};

// Builds the overlay under `parent` (hidden) for the top bar's wheel button; FortuneTutorial opens it.
FortuneTutorial* BuildFortuneTutorialOverlay(engine::GameObject* parent, engine::GameObject* wheelButton,
                                             const FortuneTutorialDef& def = {});

}  // namespace rebus
