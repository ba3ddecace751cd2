#pragma once

#include <array>

namespace rebus {

// Strip offsets of the nine places: place i is centred when the strip is at kArrPos[i].
inline constexpr std::array<float, 9> kArrPos = {0.f, -4.f, -8.f, -12.f, -16.f, -20.f, -24.f, -28.f, -32.f};
// Distance between two places on the strip.
inline constexpr float kPlaceWidth = 4.f;

// The place a swipe that stopped at strip offset x snaps to: 8 left of −32, 0 right of 0, otherwise the
// lower place unless the remainder past it is more than 2 units.
int SnapPlace(float x);

// The strip rests exactly on a place (x is a whole multiple of 4).
bool IsOnPlace(float x);

}  // namespace rebus
