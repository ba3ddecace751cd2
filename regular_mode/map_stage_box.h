#pragma once

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Transform;
}  // namespace engine

namespace rebus {

// The stage column of the map: the boxes in rows of three across the screen, under an optional full-width
// row at the top (the weekly rebus's block "Stages_0" goes there), then the sign announcing more boxes.
struct StageColumn {
  std::vector<engine::Transform*> stages;  // index 0 empty, 1..n the boxes, last the "boxComingSoon" sign
  std::vector<engine::Button*> buttons;    // the stage buttons in stage order
  engine::ScrollRect* scroll = nullptr;    // "ScrollableArea"
  engine::GameObject* content = nullptr;   // "Content": the scrolled boxes
  engine::GameObject* comingSoon = nullptr;
  float topRowY = 0;  // local y in "Content" of the top row's middle (a block put there is centred on it)
};

// Builds "ScrollableArea" under `parent` with the boxes "Stages_1".."Stages_" + count and the sign
// "boxComingSoon", with no top row. A box holds "BOX" ("BOX_lock" with "Lock_1".."Lock_4", "BOX OPEN",
// "PIC"), the badge "PassLev" ("BackPass", "ForPass", "done"), its button (named by its stage number) and,
// last, its number text. A tap on a button calls onTap with the number its object is named by at that
// moment.
StageColumn BuildStageColumn(engine::GameObject* parent, int count, std::function<void(int)> onTap);

// Places the boxes and the sign below a top row `topRowHeight` high (0: none) and sizes the scrolled
// content to them, keeping the scroll value.
void LayOutStageColumn(StageColumn& column, float topRowHeight);

// Builds one stage box under `parent`.
engine::GameObject* BuildStageBox(engine::GameObject* parent, int stage);

}  // namespace rebus
