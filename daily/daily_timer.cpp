/*
 * Each update turns the local time into the seconds left of a 24-hour day: 21:05:07 leaves 10493,
 * shown as 2:54:53, and midnight itself shows 24:00:00.
 */
#include "daily/daily_timer.h"

#include <fmt/format.h>

#include "engine/text_mesh.h"
#include "platform/clock.h"

namespace rebus {

std::string DailyTimer::TimeToMidnight(int hour, int minute, int second) {
  const int left = 24 * 3600 - (hour * 3600 + minute * 60 + second);
  return fmt::format("{}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60);
}

void DailyTimer::Update() {
  if (!timerText) return;
  const platform::CivilTime now = platform::ToLocalTime(platform::Now());
  timerText->text = TimeToMidnight(now.hour, now.minute, now.second);
}

}  // namespace rebus
