#pragma once

namespace engine {
class GameObject;
}

namespace rebus {

struct ModeContext;

// Builds scene 4 (the daily rebus) under one root "DailyRebus" and returns the root: the camera and
// background; the top bar "Top" with "BackToMenuBTN" (on the calendar), "BackToCalendarBTN" (on a rebus),
// the coin counter and "SettingsBTN"; under "Center" the rebus screen "MainScreen", the calendar screen
// "CalendarScreen", the hint window "HintWindow", the result window "LevelComplete" with its backdrop
// "BackForDailyChoise"; the settings panel "Setting" in "Center_1"; the connection-lost panel
// "NoInternetPanel"; the coin flight; "GameController" (GameControllerDailyRebus); the loading
// transition and the scene's back-key handler. Everything it needs from outside comes through the
// context; the player object ("PlayerInfo") must exist.
engine::GameObject* BuildDailyModeScene(const ModeContext& context);

}  // namespace rebus
