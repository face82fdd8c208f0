#pragma once
// The refractor velocity between two receivers from the velocity-analysis
// function of the generalized reciprocal method (core, no Qt): half the
// difference Tay - Tbx changes along the line by the distance over the
// refractor velocity, the reciprocal time cancelling out.

#include <cstdint>
#include <optional>

#include "kv16/project/project_model.h"

namespace kv16 {

struct GrmVelocityResult {
  int16_t r1 = 0;  // in order, r1 <= r2
  int16_t r2 = 0;
  // |floor(distance / time)|, length units per second; none when the
  // velocity-analysis times of the two receivers are equal.
  std::optional<double> velocity;
};

// From GRM_Table rows 1 (Tay) and 2 (Tbx) and the receiver distances.
GrmVelocityResult GRM_Velocity(const ProjectModel& model, int16_t r1, int16_t r2);

}  // namespace kv16
