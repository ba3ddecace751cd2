#pragma once

#include "engine/component.h"

namespace engine {
class TextMesh;
}

namespace PictavoNewModeUserPlaymode {

class LevelToLoad;
class SnapLevelInBox;

// The number-of-letters display of the level view: its text grows in when it is shown, it hides itself
// when a snap starts towards another rebus and follows the rebus a snap lands on.
class Hint3AmountOfLetters4CardMode : public engine::Component {
 public:
  engine::TextMesh* hintText = nullptr;
  // Index of the rebus it was shown for.
  int currentLevelNumber = 0;
  LevelToLoad* levelToLoad = nullptr;
  SnapLevelInBox* snapper = nullptr;
  float textScale = 0.9f;

  // A snap starts towards a rebus: another one hides the display.
  void CheckIfLevelChanged(int levelNumberSnappedTo);
  // A snap has landed.
  void ChangeSnappedLevelInt(int snappedLVLNumber);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t goingId_ = 0, landedId_ = 0;
};

}  // namespace PictavoNewModeUserPlaymode
