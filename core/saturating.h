#pragma once

#include <algorithm>
#include <climits>

namespace rebus {

// a + b held within the 32-bit range of the store's integers: counters saturate, never wrap.
constexpr int AddSaturating(int a, int b) {
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

}  // namespace rebus
