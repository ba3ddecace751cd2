#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace PictavoNewMode {

class LevelToLoad;

// A rebus button of the open box.
class Level : public engine::Component {
 public:
  // The rebus's index in the open box, from 0.
  int levelNumber = 0;
  // The screen's rebus view (unset: the first one in the scene).
  engine::Weak<LevelToLoad> levelToLoad;

  // Opens rebus `levelNumber` of the open box.
  void Click();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Event<>::Id subscription_ = 0;
};

}  // namespace PictavoNewMode
