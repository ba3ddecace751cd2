/*
 * Steps two countdowns with functions that keep no state: the caller passes the current value in,
 * stores the returned next and stops once ended is set.
 */
#include "daily/weekly_countdown.h"

#include <fmt/format.h>

namespace rebus::daily {

Countdown StartCountdown(int storedHours, int storedMinutes, int storedSeconds) {
  // "M" = 60 − minute counts the current minute, whose seconds "S" already hold: a minute fewer is left.
  Countdown start{storedHours - 1, storedMinutes - 1, storedSeconds};
  // Seconds carry before minutes because they can fill the hour: stored 24, 60, 60 starts as
  // 23:59:60, becomes 23:60:00 and ends as 24:00:00.
  if (start.sec >= 60) {
    start.minute += start.sec / 60;
    start.sec %= 60;
  }
  if (start.minute >= 60) {
    start.hour += start.minute / 60;
    start.minute %= 60;
  }
  return start;
}

CountdownTick TickCountdown(const Countdown& countdown) {
  CountdownTick tick{countdown, false};
  Countdown& c = tick.next;
  --c.sec;
  bool secondsRolled = false;
  bool minutesRolled = false;
  if (c.sec < 0) {
    c.sec = 59;
    --c.minute;
    secondsRolled = true;
  }
  if (c.minute < 0) {
    c.minute = 59;
    --c.hour;
    minutesRolled = true;
  }
  // From 01:00:00 the tick ends with 00:59:59. A countdown started below one hour ends after
  // 00:00:00 with hour −1 in next, so test ended before showing next.
  if ((countdown.hour == 1 && c.hour == 0 && secondsRolled && minutesRolled) || c.hour < 0) tick.ended = true;
  return tick;
}

std::string CountdownText(const Countdown& countdown) {
  return fmt::format("{:02}:{:02}:{:02}", countdown.hour, countdown.minute, countdown.sec);
}

CountdownTick TickInGameTimer(const Countdown& countdown) {
  CountdownTick tick{countdown, false};
  Countdown& c = tick.next;
  --c.sec;
  // Both tests include zero, so 2:01:01 goes straight to 1:59:59.
  if (c.sec <= 0) {
    c.sec = 59;
    --c.minute;
  }
  if (c.minute <= 0) {
    c.minute = 59;
    --c.hour;
  }
  tick.ended = c.hour <= 0;
  return tick;
}

std::string InGameTimerText(const Countdown& countdown) {
  return fmt::format("Осталось: {}ч {}м {}с", countdown.hour, countdown.minute, countdown.sec);
}

}  // namespace rebus::daily
