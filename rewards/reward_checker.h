#pragma once

#include "engine/component.h"
#include "engine/event.h"

namespace rebus {

// Every frame: raises RewardIsAvailable with the 24-hour panel's check, then TimeLeftUpdate. A listener's
// error is logged and the next frame tries again.
class RewardChecker : public engine::Component {
 public:
  engine::Event<bool> RewardIsAvailable;
  engine::Event<> TimeLeftUpdate;

 protected:
  void Update() override;
};

}  // namespace rebus
