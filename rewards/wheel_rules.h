#pragma once

namespace rebus {

// The sector step of the spin tests: 360 / sectors in whole-number division (51 for seven).
int SectorStep(int sectors);
// An angle in degrees brought into 0 ≤ a < 360.
float WrapDegrees(float degrees);
// The sector under the pointer at wheel rotation z (0 ≤ z < 360): z / step to the nearest whole number,
// halfway to the even one. Seven sectors give 7 from about 331.5° on (the sector just before sector 0).
int SectorAt(float z, int step);
// Seconds between two ticks of the wheel's sound at a speed in degrees per frame (0: no tick).
double TickInterval(float speed, int sectorItems, float soundDelayMultiplier);

}  // namespace rebus
