#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace rebus::ui {

// Shows its target only while a condition holds (checked every frame), for controls that belong to one
// state of a scene (the wheel's button on the stage map, not inside a stage). Sits on an object that stays
// active.
class ShowWhile : public engine::Component {
 public:
  engine::Weak<engine::GameObject> target;
  std::function<bool()> condition;

 protected:
  void Update() override;
};

// Adds a ShowWhile for `target` to `holder` and applies the condition at once.
ShowWhile* ShowOnlyWhile(engine::GameObject* holder, engine::GameObject* target,
                         std::function<bool()> condition);

}  // namespace rebus::ui
