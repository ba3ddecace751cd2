#pragma once

#include <string>

namespace rebus::daily {

// The weekly block's countdown: hours, minutes and seconds left.
struct Countdown {
  int hour = 0;
  int minute = 0;
  int sec = 0;
  bool operator==(const Countdown&) const = default;
};

// The countdown an activation starts from the stored time left ("H" − 1, "M" − 1, "S": the time left in the
// day), with 60 seconds carried into the minutes (the stored values run 1..60).
Countdown StartCountdown(int storedHours, int storedMinutes, int storedSeconds);

// One tick of the weekly countdown.
struct CountdownTick {
  Countdown next;
  bool ended = false;  // the text empties and the countdown stops
};

// Takes one second off: below 0 seconds they become 59 and a minute goes, below 0 minutes they become 59
// and an hour goes. The tick on which the hours go from 1 to 0 with both roll-overs ends the countdown, and
// so does one that would go below 00:00:00.
CountdownTick TickCountdown(const Countdown& countdown);

// "HH:MM:SS", two digits each.
std::string CountdownText(const Countdown& countdown);

// The in-game label's countdown ("Осталось: "): seconds that reach 0 become 59 and a minute goes, minutes
// that reach 0 become 59 and an hour goes; hours that reach 0 end it.
CountdownTick TickInGameTimer(const Countdown& countdown);

// "Осталось: " + hours + "ч " + minutes + "м " + seconds + "с".
std::string InGameTimerText(const Countdown& countdown);

// The countdown text while the time service cannot be reached.
inline constexpr char kNoInternetCountdown[] = "--. --:--:--";

}  // namespace rebus::daily
