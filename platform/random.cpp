#include "platform/random.h"

namespace platform {

std::mt19937_64& RandomEngine() {
  static std::mt19937_64 engine{std::random_device{}()};
  return engine;
}

void SeedRandom(std::uint64_t seed) {
  RandomEngine().seed(seed);
}

int RandomInt(int low, int high) {
  if (high <= low) return low;
  return std::uniform_int_distribution<int>(low, high)(RandomEngine());
}

float RandomFloat01() {
  // The top 24 bits give every float of [0, 1) with an exponent step of 2^-24, never 1.
  return static_cast<float>(RandomEngine()() >> 40) * (1.0f / 16777216.0f);
}

}  // namespace platform
