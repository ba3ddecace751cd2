#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace refserver {

// Counts failed attempts (wrong codes, unknown logins) per client address and in all, each within its own
// sliding window, and says when further attempts must wait.
class AttemptLimiter {
 public:
  // `perAddress` failures of one address within `addressWindow` seconds, `inAll` failures of every
  // address together within `allWindow` seconds (0: no limit in all).
  AttemptLimiter(int perAddress, int64_t addressWindow, int inAll, int64_t allWindow);

  // Seconds until an attempt from the address may be made, or none when it may be made now.
  std::optional<int64_t> WaitFor(const std::string& address, int64_t now);
  // Records a failed attempt.
  void Failed(const std::string& address, int64_t now);

 private:
  static void Forget(std::deque<int64_t>& times, int64_t before);

  const int perAddress_;
  const int64_t addressWindow_;
  const int inAll_;
  const int64_t allWindow_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<int64_t>> byAddress_;
  std::deque<int64_t> all_;
};

// The key a client address is counted under: the address, an IPv6 address by its /64 network.
std::string AddressKey(const std::string& address);

}  // namespace refserver
