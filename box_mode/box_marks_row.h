#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "shell/ui/style.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace PictavoNewModeUserPlaymode {

// The rebus marks row under a box's pages: one mark per rebus, the one in front larger and orange,
// solved ones green; a tap on a mark asks for its page.
class BoxMarksRow : public engine::Component {
 public:
  // The row's object: the marks are made below it, and it is shown and hidden with the row.
  engine::GameObject* container = nullptr;
  float spacing = 0.62f;
  float markSize = 0.42f;
  float currentScale = 1.4f;
  rebus::ui::Layer layer{rebus::ui::Band::Grid, 4};

  // A mark was tapped: its rebus index.
  engine::Event<int> OnMarkClicked;

  // Makes `count` marks, the solved ones green, with `chosen` in front, and shows the row.
  void OpenMarks(int count, int chosen, const std::vector<bool>& solved);
  // Marks a rebus solved or not.
  void SetSolved(int index, bool solved);
  // Puts the highlight on a rebus.
  void MoveToMark(int index);
  // Shows or hides the row (the marks stay).
  void EnableContainer(bool on);
  // Removes the marks and hides the row.
  void CloseMarks();
  // The rebus in front.
  int current() const { return current_; }
  // Number of marks.
  int count() const { return static_cast<int>(marks_.size()); }

 private:
  void Paint(int index);

  std::vector<engine::Weak<engine::SpriteRenderer>> marks_;
  std::vector<bool> solved_;
  int current_ = -1;
};

}  // namespace PictavoNewModeUserPlaymode
