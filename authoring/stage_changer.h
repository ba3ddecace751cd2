#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace PictavoNewMode {

class BoxToLoad;
class LevelToLoad;

// Slides the three areas of the box-authoring screen in and out and handles its back control.
class StageChanger : public engine::Component {
 public:
  // The box list.
  engine::Weak<engine::GameObject> boxArea;
  // The rebuses of the open box (it carries the BoxToLoad).
  engine::Weak<engine::GameObject> levelsArea;
  // The cards of the open rebus with the answer field (it carries the LevelToLoad).
  engine::Weak<engine::GameObject> specificLevelArea;
  // The row of authoring buttons, shown while a box is open.
  engine::Weak<engine::GameObject> buttonsBlock;

  // The x of an area moved out of view, and of one in view.
  static constexpr float kOutOfView = -10.f;
  static constexpr float kInView = 0.f;

  // The back control: closes the open rebus, else the open box.
  void ExitToAllBoxes();

  // The box list slides out and the authoring buttons show (a box was opened).
  void ShowOpenBox();
  // The box list slides back and the authoring buttons hide (the box was closed).
  void ShowBoxList();
  // The rebus area slides out (a rebus was opened) or back (it was closed).
  void ShowOpenLevel(bool open);

  // The components the areas carry (nullptr when an area is unset or carries none).
  BoxToLoad* boxToLoad() const;
  LevelToLoad* levelToLoad() const;
};

// Sets an object's local x, keeping y and z.
void SetLocalX(engine::GameObject& object, float x);

}  // namespace PictavoNewMode
