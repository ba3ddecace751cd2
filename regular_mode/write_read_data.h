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

// The folder holding the regular mode's content ("content/regular"): $REBUS_CONTENT_DIR + "/regular" when
// set, else found from the working folder or the program's folder upwards; empty when none.
std::string FindRegularContentDir();
// A whole file as text; empty (logged) when it cannot be read.
std::string ReadTextFile(const std::string& path);

}  // namespace rebus
