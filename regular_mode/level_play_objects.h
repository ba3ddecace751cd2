#pragma once

namespace engine {
class GameObject;
}

namespace rebus {

class NewGameManager;
struct ModeContext;

// The parts of the scene level play opens over; each is optional (a scene of level play alone makes its
// own backdrop and tutorial holder).
struct LevelPlayPlaces {
  engine::GameObject* stages = nullptr;          // the stage view's holder, scaled to 4 units a screen
  engine::GameObject* gameBackground = nullptr;  // "GameBack_2"
  engine::GameObject* backdrop = nullptr;        // "BackForDailyChoise"
  engine::GameObject* tutorialParent = nullptr;  // "Obj1"
  int maxStages = 0;                             // 0: counted from the content
};

// Makes the level-play objects under the scene root: "GameController" (NewGameManager, WriteReadData),
// the brain hint, the hint window and its pop-ups, the hint tutorial, the level-complete window
// "LevelComplete", the stage-unlocked window "UnlockStWin" (in the stage view's holder) and the pointing
// hand, and the templates they use. Hint prices and the content folder come from the context. Returns
// the level manager; its links to the rest of the scene are the caller's to set.
NewGameManager* BuildLevelPlayObjects(engine::GameObject* sceneRoot, const ModeContext& context,
                                      const LevelPlayPlaces& places = {});

}  // namespace rebus
