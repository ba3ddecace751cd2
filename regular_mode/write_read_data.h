#pragma once

#include <string>

#include "engine/component.h"

namespace rebus {

// Loads a stage's answers from the "levels_new" text into the level manager.
class WriteReadData : public engine::Component {
 public:
  // The scene's instance while it exists.
  static WriteReadData* instance;
  // The "levels_new" resource text.
  std::string levelsNew;

  // Puts stage n's answers into NewGameManager::instance->AnswerArr (logged when they are not nine).
  void LoadLevels(int n);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace rebus
