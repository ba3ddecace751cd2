/*
 * Adds the seconds elapsed on the steady clock to a fixed start time, so later changes to the
 * system time do not move it.
 */
#include "reference_server/server_clock.h"

namespace refserver {

ServerClock::ServerClock()
    : ServerClock(std::chrono::duration_cast<std::chrono::seconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count()) {}

ServerClock::ServerClock(int64_t startUnixSeconds)
    : start_(startUnixSeconds), started_(std::chrono::steady_clock::now()) {}

int64_t ServerClock::Now() const {
  auto elapsed = std::chrono::steady_clock::now() - started_;
  // Fractions are dropped: 2.9 s after a start at 1000 it returns 1002.
  return start_ + std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
}

}  // namespace refserver
