#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/task.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace rebus {

// The brain-hint panel: shows an introduction, and 1 s later the text about what the shown picture draws.
class BrainHint : public engine::Component {
 public:
  engine::TextMesh* hintText = nullptr;
  engine::GameObject* tutorialText = nullptr;  // the introduction shown first
  std::vector<std::string> answerList;         // RebusHints, one per level index
  std::vector<std::string> rebusHintsText;     // the nine texts of the open stage

  // Hides the introduction, the hint text and the panel.
  void HideAllTexts();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task Timer();
};

}  // namespace rebus
