#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's seedable random numbers.
class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
  // Restarts the sequence.
  void Seed(std::uint32_t seed) { gen_.seed(seed); }
  // An integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
  }
  // A float in [min, max].
  float Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(gen_);
  }
  // A float in [0, 1).
  float Value() { return std::uniform_real_distribution<float>(0.f, 1.f)(gen_); }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
