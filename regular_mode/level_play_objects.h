#pragma once

namespace engine {
class GameObject;
}

namespace rebus {

// Hint prices in coins (settings of the level manager).
struct HintPrices {
  int word = 350;    // the whole word
  int letter = 100;  // the first letter
  int pencil = 50;   // a pencil of the weekly rebus
};

// Makes the level-play objects of the regular-mode scene under its root: "GameController" (with
// NewGameManager and WriteReadData), the hint window and its pop-ups, the level-complete window
// "LevelComplete", the stage-unlocked window "UnlockStWin", the tutorial holder "Obj1" and the templates
// they use. Called by BuildRegularModeScene after the stage map's objects exist, so "Controller",
// "Stages", "GameBack_2", "BackForHint", "BackForDailyChoise" and the marks row can be looked up.
void BuildLevelPlayObjects(engine::GameObject* sceneRoot, const HintPrices& prices = {});

}  // namespace rebus
