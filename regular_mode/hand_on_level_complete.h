#pragma once

#include "engine/component.h"
#include "engine/task.h"

namespace rebus {

// The pointing hand after the first level-complete window: when activated it writes "HandOnLC" = 1, plays
// its animation once and hides itself.
class HandOnLevelComplete : public engine::Component {
 public:
  float animationLength = 1.5f;  // the clip's length, seconds

 protected:
  void OnEnable() override;

 private:
  engine::Task Play();
};

}  // namespace rebus
