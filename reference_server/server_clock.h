#pragma once

#include <chrono>
#include <cstdint>

namespace refserver {

// The server's wall clock: starts at a given Unix time (or the system time) and runs on in real time.
class ServerClock {
 public:
  // Starts at the system's current time.
  ServerClock();
  // Starts at the given Unix time in seconds.
  explicit ServerClock(int64_t startUnixSeconds);
  // Current Unix time in seconds.
  int64_t Now() const;

 private:
  int64_t start_;
  std::chrono::steady_clock::time_point started_;
};

}  // namespace refserver
