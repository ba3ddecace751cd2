#pragma once

namespace rebus::scenes {

// Build indices of the game's scenes.
inline constexpr int kLoading = 0;
inline constexpr int kMainMenu = 1;
inline constexpr int kRegularMode = 2;
inline constexpr int kBoxMode = 3;
inline constexpr int kDaily = 4;
inline constexpr int kAuthoring = 5;  // the administrator's authoring tool (rebus --admin)

// Scene names. The main menu carries "MapOfRebus_2", the name the box mode's button back to the game's
// main scene loads.
inline constexpr char kLoadingName[] = "loading";
inline constexpr char kMainMenuName[] = "MapOfRebus_2";
inline constexpr char kRegularModeName[] = "MapOfRebus";
inline constexpr char kBoxModeName[] = "UserPlayMode";
inline constexpr char kDailyName[] = "DailyRebus";
inline constexpr char kAuthoringName[] = "AdminPanel";

}  // namespace rebus::scenes
