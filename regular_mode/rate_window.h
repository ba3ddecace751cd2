#pragma once

namespace engine {
class GameObject;
}

namespace rebus {

class MapController;

// Builds the rate request window "RateWindow" (hidden, scale 0) with "RateBtn" and "LaterBtn", both
// answered by MapController::onRateUs.
engine::GameObject* BuildRateWindow(engine::GameObject* parent, MapController* map);

}  // namespace rebus
