#pragma once

#include <vector>

#include "box_mode/box_assets.h"
#include "engine/component.h"

namespace PictavoNewModeUserPlaymode {

class Box;

// The box list's data: one asset and one list entry per box, element i for box i + 1, filled once per scene
// visit by the box layout.
class BoxContainer : public engine::Component {
 public:
  std::vector<BoxSO> boxes;
  std::vector<Box*> spawnedBoxes;

  // The asset of a box index, or nullptr when there is no such box.
  BoxSO* BoxAt(int index) {
    return index >= 0 && index < static_cast<int>(boxes.size()) ? &boxes[static_cast<size_t>(index)]
                                                                : nullptr;
  }
};

}  // namespace PictavoNewModeUserPlaymode
