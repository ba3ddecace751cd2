#pragma once

#include <string>

#include "engine/event.h"
#include "engine/task.h"

namespace rebus {

// The time web service: fetches the date and time and writes "D", "H", "M", "S" and "WR".
class EZ_Time {
 public:
  // Seconds to wait after a failed fetch before declaring the internet unusable.
  static float timeout;
  // True after a failed fetch (once `timeout` has passed); false after every fetch that completes.
  static bool noInternet;
  // Raised when a failed fetch sets noInternet (the weekly rebus shows its no-internet texts).
  static engine::Event<> OnNoInternet;

  // One fetch from the time web service at `url`.
  static engine::Task GetServerTime(std::string url);
};

}  // namespace rebus
