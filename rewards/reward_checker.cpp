/*
 * Polls the reward check once a frame and passes the result to its subscribers.
 */
#include "rewards/reward_checker.h"

#include <exception>

#include "platform/log.h"
#include "rewards/availability_reward.h"

namespace rebus {

void RewardChecker::Update() {
  const bool available = AvailabilityReward::CheckRewardTime();
  try {
    RewardIsAvailable.Invoke(available);
  } catch (const std::exception& e) {
    platform::Log(std::string("Rewards Available") + e.what());
  }
  // A separate try, so a failing RewardIsAvailable listener does not keep TimeLeftUpdate from
  // being raised.
  try {
    TimeLeftUpdate.Invoke();
  } catch (const std::exception& e) {
    platform::Log(std::string("TimeLeftUpdate ") + e.what());
  }
}

}  // namespace rebus
