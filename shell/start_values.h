#pragma once

namespace engine {
class PlayerPrefs;
}

namespace rebus {

// The camera zoom factor for a screen width in pixels: width / 1164 - 0.04.
float CamZoomForWidth(float screenWidth);

// Which branch the start sequence took.
enum class StartBranch { AfterReset, OldSaves, FirstStart, Nothing };

// Writes the start values into the store (steps 2, 4 and 5 of the start sequence; the screen values are
// the caller's): defaults of "adsWatched" and "lastBoxToFocusOn", "menuBrainWasShown" = 0, then the reset,
// old-save conversion or first-start branch. Flushes nothing; the caller does.
StartBranch WriteStartValues(engine::PlayerPrefs& prefs);

// Converts saves of the earlier layout, which kept one count "Stars" of rebuses solved in order, into the
// stage keys; then "Update2" = 1 and "Update1" is deleted. Loads no scene.
void ConvertOldSaves(engine::PlayerPrefs& prefs);

}  // namespace rebus
