#include "kv16/velocity/grm_velocity.h"

#include <cmath>
#include <utility>

#include "kv16/velocity/segment_fit.h"
#include "shared/numbers.h"

namespace kv16 {

GrmVelocityResult GRM_Velocity(const ProjectModel& model, int16_t r1, int16_t r2) {
  GrmVelocityResult out;
  if (r1 > r2) std::swap(r1, r2);
  out.r1 = r1;
  out.r2 = r2;
  const auto half_difference = [&model](int r) {
    return value_of(model.GRM_Table(grm_row::kTay, r)) -
           value_of(model.GRM_Table(grm_row::kTbx, r));
  };
  const double dt = (half_difference(r1) - half_difference(r2)) / 2.0 / 1000.0;
  const double dd =
      korvane::as_single(static_cast<double>(model.Receiver_Table(receiver_row::kDistance, r1)) -
                         static_cast<double>(model.Receiver_Table(receiver_row::kDistance, r2)));
  if (dt != 0) {
    const double v = Floored_Velocity(dd / dt);
    if (std::isfinite(v)) out.velocity = v;
  }
  return out;
}

}  // namespace kv16
