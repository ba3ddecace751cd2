#pragma once

#include <string>

namespace rebus {

// The 24-hour reward panel's clock: whether a reward is available from "LastTimeReward" (the local date
// and time of the last one, "yyyy-MM-dd HH:mm:ss") and the text for the panel.
class AvailabilityReward {
 public:
  // The text the last check left: "Your First Reward!", "You can get your reward!" or the time left as
  // hh:mm:ss.
  static std::string TimeLeftText;

  // True when no reward was taken yet or 24 hours or more have passed since the last one.
  static bool CheckRewardTime();
};

}  // namespace rebus
