#pragma once

#include "engine/component.h"
#include "engine/task.h"

namespace rebus {

// Destroys its object `time` seconds after it starts (effects that end by themselves).
class animTime : public engine::Component {
 public:
  float time = 3.f;

 protected:
  void Start() override;

 private:
  engine::Task DestroyLater();
};

}  // namespace rebus
