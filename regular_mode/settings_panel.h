#pragma once

namespace engine {
class GameObject;
}

namespace rebus {

class MapController;

// Builds "Center_1" with the map's settings panel "Setting" (parked at local y 6.5, hidden): the sound
// button "SoundBtn" (its sprite is the map's SoundSprite), "InfoBtn", the tutorial replay "TutorBtn"
// (hidden), "ResetBtn", "CloseBtn"; the reset confirmation "ResetWin" ("YesBtn", "NoBtn"); the settings
// backdrop "SettingsBack"; and the weekly pencil hint's information panel "InfoPensil".
engine::GameObject* BuildSettingsPanel(engine::GameObject* parent, MapController* map);

}  // namespace rebus
