#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace PictavoNewMode {

class BoxContainer;
class BoxToLoad;
class LevelToLoad;
class PrepareLevelToSend;

// Keeps the texts and pictures of the box buttons, rebus buttons and card tiles in step with what they
// show: a box's number, rebus count and first picture; a rebus's place, answer and test-solve; a card's
// place; and, for what was added here, whether it still waits to be sent.
class AuthoringCaptions : public engine::Component {
 public:
  engine::Weak<BoxContainer> boxContainer;
  engine::Weak<BoxToLoad> boxToLoad;
  engine::Weak<LevelToLoad> levelToLoad;
  engine::Weak<PrepareLevelToSend> prepare;

  // Brings every caption up to date (also done every frame).
  void Refresh();

 protected:
  void Update() override;
};

}  // namespace PictavoNewMode
