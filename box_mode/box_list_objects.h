#pragma once

#include <vector>

#include "engine/math.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

namespace PictavoNewModeUserPlaymode {

class BoxContainer;

// Sizes of one entry of the box list.
inline constexpr float kBoxHeight = 3.0f;
inline constexpr engine::Vec2 kBoxSize{6.4f, 2.7f};
// The side of a box's preview picture and the size of a drawn box picture (512 px at 50 px a unit).
inline constexpr float kBoxPreviewSide = 2.1f;
inline constexpr float kBoxPictureUnits = 512.f / 50.f;

// Registers the template "Box": the entry of one box (its number, the preview of its first rebus, the open
// look with the counter of unsolved rebuses or the all-solved mark, the locked look with one of three chain
// sets), a button over the whole entry and an Animator whose state "Unlock" plays the unlock.
void RegisterBoxTemplate();

// The box list: the list's holder "AllBoxes" with its title and the mask behind the title, the scrolling
// area "ScrollableArea" and the container "Content" the boxes are made in (with the BoxContainer).
struct BoxListParts {
  engine::GameObject* allBoxes = nullptr;
  engine::GameObject* masks = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::GameObject* container = nullptr;
  BoxContainer* boxContainer = nullptr;
};
BoxListParts BuildBoxList(engine::GameObject* root);

}  // namespace PictavoNewModeUserPlaymode
