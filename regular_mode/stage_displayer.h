#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace rebus {

class StageImage;

// The row of nine marks under the rebus strip (regular and box mode): the shown place is enlarged, solved
// places show the solved sprites, and a click on a mark is passed on through OnInitializedMarks' items.
class StageDisplayer : public engine::Component {
 public:
  static constexpr float kNormalSize = 0.35f;
  static constexpr float kLargeSize = 0.36f;
  static constexpr float kResizeTime = 0.2f;
  static constexpr float kRowScaleTime = 0.3f;
  static constexpr float kFadeTime = 0.15f;
  static constexpr float kContainerDepth = -1.56f;

  engine::GameObject* container = nullptr;  // the row; its children carry the StageImage marks
  std::string unlockedSmall, unlockedLarge, lockedSmall, lockedLarge;  // sprite keys
  // The open regular-mode stage (build index 2: a place is solved when "doneLevel_" + its level index is
  // present), and the box mode's test (build index 3: element i of the open box's record is completed).
  std::function<int()> currentStage;
  std::function<bool(int place)> boxPlaceSolved;

  // Raised when the row starts, with the marks' touch items in place order.
  engine::Event<const std::vector<engine::Button*>&> OnInitializedMarks;

  // Refreshes the solved states, shows the row, enlarges that mark and scales the row in.
  void OpenMarks(int openedLevel);
  // Hides the row, returns every mark to normal size, row scale 0.
  void CloseMarks();
  // On: refresh and fade the marks to their normal colour; off: fade them out. Colliders follow.
  void EnableContainer(bool enable);
  // Shrinks every other enlarged mark and enlarges this one.
  void MoveToMark(int stageNumber);
  // Enlarges / shrinks one mark; shrinks all.
  void ActivateMark(int number);
  void DeactivateMark(int number);
  void DeactivateAll();
  // Reads the solved state of every place and sets the sprites.
  void UpdateMarksState();
  // Switches the marks' colliders.
  void EnableColliders(bool enable);

  // The marks in place order.
  const std::vector<StageImage*>& marks() const { return marks_; }
  // Whether place `place` counts as solved in the active scene.
  bool IsPlaceSolved(int place) const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Initialize();
  void ApplySprite(StageImage& mark) const;

  std::vector<StageImage*> marks_;
  engine::Color normalColor_;
  engine::Color clearColor_;
  bool initialized_ = false;
};

}  // namespace rebus
