#pragma once
// The two-layer dipping refractor: the apparent velocities that shots fired
// down-dip and up-dip measure, and the dip from those two velocities. Angles
// in degrees, converted with pi taken as 3.1416. Core, no Qt.

#include <cstdint>
#include <optional>

namespace kv16 {

struct ApparentVelocities {
  // Rounded to 16-bit integers; none where no head wave exists (the dip at
  // or beyond the critical angle) or the value does not fit.
  std::optional<int16_t> down_dip;
  std::optional<int16_t> up_dip;
  // V2 was not above V1: the velocities were computed with V2 = V1 + 1.
  bool v2_raised = false;
};

// V1 / sin(theta + dip) down-dip and V1 / sin(theta - dip) up-dip, theta the
// critical angle asin(V1 / V2).
ApparentVelocities Dip_Apparent_Velocities(double v1, double v2, double dip_degrees);

// The dip in whole degrees, positive when the up-dip velocity is the larger
// (the round trip of Dip_Apparent_Velocities): 1/2 [asin(V1 / Vdown) -
// asin(V1 / Vup)]. None when either velocity is not above V1 (no head wave).
std::optional<int16_t> Dip_Angle(double v1, double up_dip, double down_dip);

}  // namespace kv16
