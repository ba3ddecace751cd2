#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace PictavoNewMode {

class Box;
class BoxContainer;

// Keeps the box buttons of the last built box list while it is enabled; switched off, it forgets them.
class BoxData : public engine::Component {
 public:
  // The box list whose buttons it keeps (unset: one on the same object).
  engine::Weak<BoxContainer> container;
  // The box buttons.
  std::vector<engine::Weak<Box>> boxButtons;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Event<const std::vector<Box*>&>::Id subscription_ = 0;
};

}  // namespace PictavoNewMode
