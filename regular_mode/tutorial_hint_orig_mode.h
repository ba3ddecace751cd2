#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace rebus {

class NewModePlayerDatabase;

// The hint tutorial: darkens the screen and points at the answer field's hint button.
class TutorialHintOrigMode : public engine::Component {
 public:
  engine::SpriteRenderer* backdrop = nullptr;
  engine::Color backdropColor;  // normal colour (captured in Awake)
  engine::GameObject* tutorialText = nullptr;
  engine::GameObject* hand = nullptr;
  engine::Weak<engine::GameObject> hintButton;  // "HintBtn" of the open rebus's answer field
  float tutorialAppearingSpeed = 0.3f;
  bool tutorialOpened = false;
  NewModePlayerDatabase* playerDB = nullptr;

  void OpenHintTutorial();
  // Marks the tutorial closed ("hintTutorialOpened" = 2) and fades it out.
  void CloseHintTutorial();
  // Opens the tutorial after a rebus is shown, when it was never closed and two answers have been checked.
  void TryToOpenHintTutorialOnSnap();
  // A rebus view opened (remember its hint button) or closed (forget it).
  void LevelOpened(bool opened);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Saved {
    std::vector<int> orders;
    engine::Vec3 position;
    bool captured = false;
  };
  void Restore();

  Saved saved_;
  engine::Event<bool>* levelOpenedEvent_ = nullptr;
  engine::Event<bool>::Id levelOpenedSub_ = 0;
};

}  // namespace rebus
