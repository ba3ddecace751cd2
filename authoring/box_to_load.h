#pragma once

#include <string>
#include <vector>

#include "authoring/authoring_assets.h"
#include "engine/component.h"
#include "engine/object.h"

namespace PictavoNewMode {

class Level;
class StageChanger;

// The open box of the authoring screen and its rebus buttons; it sits on the rebus area.
class BoxToLoad : public engine::Component {
 public:
  // The open box, or none.
  BoxRef currentBox;
  // Where rebus buttons are made (unset: this object).
  engine::Weak<engine::GameObject> levelsContainer;
  // The screen's stage changer (unset: the first one in the scene).
  engine::Weak<StageChanger> stageChanger;

  // Opens a box: a rebus button from the template for each of its rebuses, then the box list slides out
  // and the authoring buttons show.
  void OpenBox(BoxRef box, const std::string& levelTemplate);
  // Closes the open box: its rebus buttons are destroyed and the box list slides back.
  void CloseBox();
  // Makes one rebus button ("Level_{0}", or "New_Rebus_{0}" for a rebus added here) opening the rebus at
  // `levelNumber` of the open box; nullptr when the template is unknown.
  Level* AddLevelButton(const LevelSO& level, int levelNumber, const std::string& levelTemplate, bool isNew);
  // The rebus buttons made for the open box.
  std::vector<Level*> LevelButtons() const;

 private:
  StageChanger* Changer();
  std::vector<engine::Weak<engine::GameObject>> buttons_;
};

}  // namespace PictavoNewMode
