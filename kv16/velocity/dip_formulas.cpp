#include "kv16/velocity/dip_formulas.h"

#include <cmath>

#include "kv16/velocity/layer_model.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

constexpr double kPi = 3.1416;

std::optional<int16_t> head_wave_velocity(double v1, double angle) {
  const double s = std::sin(angle);
  if (!(s > 0)) return std::nullopt;
  return korvane::to_int16(v1 / s);
}

}  // namespace

ApparentVelocities Dip_Apparent_Velocities(double v1, double v2, double dip_degrees) {
  ApparentVelocities out;
  if (v1 >= v2) {
    out.v2_raised = true;
    v2 = v1 + 1;
  }
  const std::optional<double> theta = ArcSin(v1 / v2);
  if (!theta) return out;
  const double dip = dip_degrees * kPi / 180.0;
  out.down_dip = head_wave_velocity(v1, *theta + dip);
  out.up_dip = head_wave_velocity(v1, *theta - dip);
  return out;
}

std::optional<int16_t> Dip_Angle(double v1, double up_dip, double down_dip) {
  const std::optional<double> a_up = ArcSin(v1 / up_dip);
  const std::optional<double> a_down = ArcSin(v1 / down_dip);
  if (!(v1 > 0) || !a_up || !a_down) return std::nullopt;
  return korvane::to_int16(0.5 * (*a_down - *a_up) * 180.0 / kPi);
}

}  // namespace kv16
