/*
 * Compares the stored time of the last reward with the present local time and leaves a text for
 * the panel. CheckRewardTime sets TimeLeftText on every path, so the text is current only after a
 * call.
 */
#include "rewards/availability_reward.h"

#include <chrono>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "rewards/rewards_keys.h"

namespace rebus {

std::string AvailabilityReward::TimeLeftText;

bool AvailabilityReward::CheckRewardTime() {
  const std::string last = engine::Engine::Get().prefs()->GetString(keys::kLastTimeReward);
  if (last.empty()) {
    TimeLeftText = "Your First Reward!";
    return true;
  }
  std::optional<platform::CivilTime> taken = platform::ParseIsoDateTime(last);
  // An unreadable date counts as no reward taken, so a damaged entry cannot lock the reward.
  if (!taken) {
    platform::Log("LastTimeReward is not a date and time: " + last);
    TimeLeftText = "Your First Reward!";
    return true;
  }
  // Both times are local: compared as if they were UTC, their difference is the elapsed time.
  const std::optional<platform::TimePoint> now =
      platform::FromUtcTime(platform::ToLocalTime(platform::Now()));
  const std::optional<platform::TimePoint> then = platform::FromUtcTime(*taken);
  if (!now || !then) {
    TimeLeftText = "Your First Reward!";
    return true;
  }
  const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(*now - *then);
  constexpr std::chrono::seconds kDay{24 * 60 * 60};
  // Exactly 24 hours is enough.
  if (elapsed >= kDay) {
    TimeLeftText = "You can get your reward!";
    return true;
  }
  const long long left = (kDay - elapsed).count();
  // For 19810 seconds elapsed, 66590 are left: 18 hours, 29 minutes and 50 seconds, shown as
  // 18:29:50.
  TimeLeftText = fmt::format("{:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60);
  return false;
}

}  // namespace rebus
