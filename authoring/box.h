#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace PictavoNewMode {

class BoxContainer;

// A box button of the box list.
class Box : public engine::Component {
 public:
  // The box's number, from 1.
  int boxNumber = 0;
  // The box list (unset: the nearest one above the button, else the first one in the scene).
  engine::Weak<BoxContainer> container;

  // Opens the box of this number.
  void Click();

 protected:
  // Writes the number on the label and attaches Click to the button.
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Event<>::Id subscription_ = 0;
};

}  // namespace PictavoNewMode
