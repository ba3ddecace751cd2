/*
 * Stateless arithmetic for the wheel's sector angles and tick timing.
 */
#include "rewards/wheel_rules.h"

#include <cmath>
#include <limits>

namespace rebus {

int SectorStep(int sectors) {
  return sectors > 0 ? 360 / sectors : 360;
}

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.f);
  if (wrapped < 0) wrapped += 360.f;
  // Adding 360 to a tiny negative remainder can round to exactly 360 in float, which would leave
  // the range.
  if (wrapped >= 360.f) wrapped = 0.f;
  return wrapped;
}

// With step 51, z = -51 wraps to 309, and 309 / 51 = 6.06 gives sector 6.
int SectorAt(float z, int step) {
  // nearbyint rounds halfway cases to even in the default rounding mode.
  return static_cast<int>(std::nearbyint(WrapDegrees(z) / static_cast<float>(step)));
}

double TickInterval(float speed, int sectorItems, float soundDelayMultiplier) {
  if (speed <= 0 || sectorItems <= 0) return std::numeric_limits<double>::infinity();
  return 6.28 / speed / sectorItems * soundDelayMultiplier;
}

}  // namespace rebus
