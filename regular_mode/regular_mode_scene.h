#pragma once

#include <functional>

namespace engine {
class GameObject;
}

namespace rebus {

struct ModeContext;

// Scene settings of the regular mode.
struct RegularModeOptions {
  int maxStages = 0;  // 0: counted from the content
  // Builds further parts into the finished scene under its root (the weekly rebus); empty: none.
  std::function<void(engine::GameObject* root)> extend;
};

// Builds the regular-mode scene (stage map and stages) under one root "RegularMode" and returns the root:
// the camera, backgrounds "MenuBG" / "GameBack_2", "Controller" (MapController, BackAIOrigMode — the
// scene's back-key handler), the stage column "ScrollableArea" with the boxes "Stages_" + n, the holder
// "Stages" of the stage view, the top bar "Top" ("TopLeft"/"BackBTN", "BackToMainMenuBTN",
// "CoinPanel"/"CoinTxt", "SettingsBTN", TopButtonsController), the settings panel "Setting" in "Center_1"
// with "ResetWin" and "InfoPensil", the lock window "LockStWindow", the rate window "RateWindow", the
// marks row "Marks", the backdrops "BackForHint", "BackForDailyChoise", the sign "boxComingSoon", the
// level-play objects, the loading transition and the way back to the main menu, and the templates
// "InfoWin" and "CFXM_Firework". Everything it needs from outside comes through the context.
engine::GameObject* BuildRegularModeScene(const ModeContext& context, const RegularModeOptions& options = {});

}  // namespace rebus
