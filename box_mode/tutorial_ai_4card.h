#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/task.h"
#include "shell/input_blocker.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace engine
namespace rebus {
class NewModePlayerDatabase;
}

namespace PictavoNewModeUserPlaymode {

class LevelToLoad;
class UnlockBox;

// The box mode's first-run overlays, each shown once per player, their progress in the preferences store:
// the first-start band when the first rebus opens, the hand after the first solve, the hint explanation
// (after three wrong answers, or on a page change once two rebuses are solved), the card-buying band in
// box 2 from its seventh rebus, and the fortune-wheel pointer after the first unlock (drawn by the
// `fortuneOverlay` hook once the fortune wheel exists; without it nothing opens).
class TutorialAI4Card : public engine::Component {
 public:
  // Overlay parts (scene content); any may be missing.
  engine::GameObject* darkLowBackground = nullptr;
  engine::GameObject* lowText = nullptr;
  engine::GameObject* lowTextNext = nullptr;
  engine::GameObject* darkFullLVLBackground = nullptr;
  engine::GameObject* hintText = nullptr;
  engine::GameObject* hintButton = nullptr;
  engine::GameObject* buyCardTutorialLowBG = nullptr;
  engine::GameObject* buyCardTutorialText1 = nullptr;
  engine::GameObject* handAnimated = nullptr;
  engine::GameObject* handOnLevelCompleteGO = nullptr;

  LevelToLoad* levelToLoad = nullptr;
  UnlockBox* unlockBox = nullptr;
  rebus::NewModePlayerDatabase* playerDB = nullptr;
  // Draws (true) or removes (false) the fortune-wheel overlay.
  std::function<void(bool)> fortuneOverlay;

  // An overlay is on screen (the back key then closes the first-start overlay instead of going back).
  bool tutorialOpened = false;
  bool hintTutorialOpened = false;
  bool tutorialCanBeClosed = false;
  float tutorialAppearingSpeed = 0.3f;
  engine::Vec3 textScale{0.2f, 0.5f, 1};
  // Where the animated hand points: beside the hint button (world), and from a locked card (offset).
  engine::Vec3 hintHandAt{0, 0, 0};
  engine::Vec3 lockHandOffset{0.75f, -0.95f, -0.5f};

  // Handler of the level view's OnFirstLevelOpened.
  void OpenFirstStartLowTutorial();
  // The back key (or a tap) once closing is allowed.
  void CloseFirstStartLowTutorial();
  // The hand after the first solved rebus, for 1 s.
  void OpenHandTutorial();
  // The hint explanation over the level view.
  void OpenHintTutorial();
  // The hint window is opening: the explanation closes for good.
  void CloseHintTutorial();
  // After a page snap: the hint explanation once two rebuses are solved and it was never closed.
  void TryToOpenHintTutorialOnSnap(int levelNumber);
  // On opening a rebus and after a snap: the card-buying band in box 2 from rebus index 6 on.
  void TryToOpenBuyCardTutorial(int lvlNumber);
  void OpenHintBuyCard();
  // A lock was tapped while the band is on.
  void CloseHintBuyCard();
  // After the unlock animation: the fortune-wheel pointer, once.
  void TryToOpenFortuneTutorial();
  void OpenFortuneTutorial();
  // The fortune wheel is opening while the pointer is on.
  void CloseFortuneTutorial();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  rebus::NewModePlayerDatabase* Database();
  engine::Task FirstStart();
  engine::Task Hand();
  void LiftHintButton(bool lift);
  rebus::InputBlocker blocker_;
  std::vector<std::pair<engine::Weak<engine::SpriteRenderer>, int>> liftedSprites_;
  std::vector<std::pair<engine::Weak<engine::TextMesh>, int>> liftedTexts_;
  std::uint64_t firstOpenedId_ = 0, selectorId_ = 0, unlockedId_ = 0;
};

}  // namespace PictavoNewModeUserPlaymode
