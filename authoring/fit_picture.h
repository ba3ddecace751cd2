#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace PictavoNewMode {

// Keeps the picture of the sprite renderer on its object inside a box with its sides in proportion: the
// renderer's size follows the picture's pixel size whenever the sprite changes.
class FitPicture : public engine::Component {
 public:
  // The largest size, in world units.
  engine::Vec2 box{1.f, 1.f};

 protected:
  void Update() override;

 private:
  std::string fitted_;
};

// The size that fits a width × height picture into a box with its sides in proportion (the box itself for
// a picture of unknown size).
engine::Vec2 FittedSize(engine::Vec2 box, int width, int height);

}  // namespace PictavoNewMode
