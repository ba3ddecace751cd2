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

// The stage column of the map.
struct StageColumn {
  std::vector<engine::Transform*> stages;  // index 0 empty, 1..n the boxes, last the "boxComingSoon" sign
  std::vector<engine::Button*> buttons;    // the stage buttons in stage order
  engine::ScrollRect* scroll = nullptr;    // "ScrollableArea"
  engine::GameObject* comingSoon = nullptr;
};

// Builds "ScrollableArea" under `parent` with the boxes "Stages_1".."Stages_" + count and the sign
// "boxComingSoon". A box holds "BOX" ("BOX_lock" with "Lock_1".."Lock_4", "BOX OPEN", "PIC"), the badge
// "PassLev" ("BackPass", "ForPass", "done"), its button (named by its stage number) and, last, its
// number text. A tap on a button calls onTap with the number its object is named by at that moment.
StageColumn BuildStageColumn(engine::GameObject* parent, int count, std::function<void(int)> onTap);

// Builds one stage box under `parent`.
engine::GameObject* BuildStageBox(engine::GameObject* parent, int stage);

}  // namespace rebus
