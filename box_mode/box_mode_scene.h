#pragma once

namespace engine {
class GameObject;
}

namespace rebus {

struct ModeContext;

// Builds scene 3 (the box mode) under one root "BoxMode" and returns the root: the camera and background,
// the top bar "Top" (back "BackBTN", back to the menu "BackToMainMenuBTN", the fortune wheel "FortuneBTN"
// when the game has one, the coin counter and "SettingsBTN"), the settings panel, the screen states with the
// download indicator, the box list "AllBoxes", the box view "OpenedBox", the level view "OpenedLevel", the
// hint, level-complete, unlock and connection-lost windows, the first-run overlays, the bottom banner, the
// coin flight, the components of the box mode wired to each other and the scene's back key. The box-mode
// login starts when the scene wakes.
engine::GameObject* BuildBoxModeScene(const ModeContext& context);

}  // namespace rebus
