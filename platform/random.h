#pragma once

#include <cstdint>
#include <random>

namespace platform {

// Seeds the game's random numbers (--seed); unseeded they start from the OS's entropy.
void SeedRandom(std::uint64_t seed);
// The game's random engine.
std::mt19937_64& RandomEngine();
// A random integer in [low, high] (both included); low when high < low.
int RandomInt(int low, int high);
// A random float in [0, 1).
float RandomFloat01();

}  // namespace platform
