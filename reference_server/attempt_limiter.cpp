/*
 * Keeps the times of failed attempts in queues, oldest first, one per address and one for all.
 * Callers ask WaitFor before an attempt and report a failure with Failed; asking alone counts
 * nothing. One mutex guards both kinds of queue.
 */
#include "reference_server/attempt_limiter.h"

#include <arpa/inet.h>

#include <cstring>

namespace refserver {

namespace {

// Addresses remembered before those whose failures have all expired are dropped.
constexpr size_t kSweepAt = 10000;

}  // namespace

AttemptLimiter::AttemptLimiter(int perAddress, int64_t addressWindow, int inAll, int64_t allWindow)
    : perAddress_(perAddress), addressWindow_(addressWindow), inAll_(inAll), allWindow_(allWindow) {}

// Drops times up to and including `before`, which relies on the queue being in time order.
void AttemptLimiter::Forget(std::deque<int64_t>& times, int64_t before) {
  while (!times.empty() && times.front() <= before) times.pop_front();
}

// The longer of the two waits wins. With a window of 60 and a full queue whose oldest failure was
// at 41, the wait at 100 is 41 + 60 - 100 = 1; a failure at 40 has already expired.
std::optional<int64_t> AttemptLimiter::WaitFor(const std::string& address, int64_t now) {
  std::lock_guard lock(mutex_);
  int64_t wait = 0;
  auto it = byAddress_.find(address);
  if (it != byAddress_.end()) {
    Forget(it->second, now - addressWindow_);
    if (it->second.empty())
      byAddress_.erase(it);
    else if (static_cast<int>(it->second.size()) >= perAddress_)
      wait = it->second.front() + addressWindow_ - now;
  }
  if (inAll_ > 0) {
    Forget(all_, now - allWindow_);
    if (static_cast<int>(all_.size()) >= inAll_) wait = std::max(wait, all_.front() + allWindow_ - now);
  }
  if (wait <= 0) return std::nullopt;
  return wait;
}

void AttemptLimiter::Failed(const std::string& address, int64_t now) {
  std::lock_guard lock(mutex_);
  if (byAddress_.size() >= kSweepAt) {
    for (auto it = byAddress_.begin(); it != byAddress_.end();) {
      Forget(it->second, now - addressWindow_);
      it = it->second.empty() ? byAddress_.erase(it) : std::next(it);
    }
  }
  auto& times = byAddress_[address];
  times.push_back(now);
  // Only the failures that can still count are kept, so a flood costs bounded memory per address.
  while (static_cast<int>(times.size()) > perAddress_) times.pop_front();
  if (inAll_ > 0) {
    all_.push_back(now);
    while (static_cast<int>(all_.size()) > inAll_) all_.pop_front();
  }
}

std::string AddressKey(const std::string& address) {
  in6_addr v6{};
  if (address.find(':') == std::string::npos || inet_pton(AF_INET6, address.c_str(), &v6) != 1)
    return address;
  // Clears the lower 64 bits, so hosts of one network share a key.
  std::memset(v6.s6_addr + 8, 0, 8);
  char text[INET6_ADDRSTRLEN] = {};
  inet_ntop(AF_INET6, &v6, text, sizeof text);
  return std::string(text) + "/64";
}

}  // namespace refserver
