/*
 * Turns a strip offset into a place index by dividing its distance from zero by the place width.
 */
#include "regular_mode/rebus_move_ai_snap.h"

#include <cmath>

namespace rebus {

int SnapPlace(float x) {
  if (x < kArrPos.back()) return 8;
  if (x > 0.f) return 0;
  const double distance = std::fabs(static_cast<double>(x));
  const int lower = static_cast<int>(std::floor(distance / kPlaceWidth));
  const double remainder = distance - lower * static_cast<double>(kPlaceWidth);
  // At -6 exactly 2 remain, giving 1; -6.5 gives 2.
  return remainder > 2.0 ? lower + 1 : lower;
}

bool IsOnPlace(float x) {
  return std::fmod(x, kPlaceWidth) == 0.f;
}

}  // namespace rebus
