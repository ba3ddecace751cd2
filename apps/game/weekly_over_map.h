#pragma once

#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace rebus {

class MapController;
class NewGameManager;
class TimeWeekly;
struct ModeContext;

// Builds the weekly rebus over the stage map of the regular-mode scene: the block "Stages_0" in the stage
// column's content at `blockAt`, the weekly views under "Center", and both ways between them and the map —
// the weekly rebus's back, coin panel and coin updates go to the map controller and its solve to the level
// manager's weekly completion; the map hides the weekly view on its way back and stops the countdown on
// pause.
TimeWeekly* BuildWeeklyOverMap(MapController& map, NewGameManager& levels, engine::GameObject* column,
                               engine::Vec3 blockAt, engine::GameObject* center, const ModeContext& context);

// Builds the weekly rebus into a built regular-mode scene (its root "RegularMode"): the block takes the
// column's first place and the stage boxes move one place down; null when the scene lacks its parts.
TimeWeekly* BuildWeeklyIntoRegularScene(engine::GameObject* root, const ModeContext& context);

}  // namespace rebus
