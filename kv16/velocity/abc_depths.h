#pragma once
// Depths under every receiver by the ABC delay-time method (core, no Qt):
// from each receiver's delay times and layer velocities in the receiver
// table, the depth of each refractor below it. A refractor's depth is its
// time times the velocity above it over twice the cosine of the critical
// angle; each deeper refractor's time first loses what every layer above it
// adds to that time.

#include <optional>
#include <vector>

#include "kv16/project/project_model.h"
#include "kv16/velocity/segment_fit.h"

namespace kv16 {

struct AbcDepths {
  // The greatest bedrock depth (row 2) over the receivers, from 0.
  double greatest_depth = 0;
  // Receivers with a delay time that got no depth: a velocity missing or
  // not greater than the one above it.
  std::vector<int> without_depth;
  // One message for the whole run when there are such receivers.
  std::optional<InterpretationMessage> message;
};

// Writes rows 2 (bedrock depth: the deepest refractor computed), 11, 12 and
// 13 (depths of refractors 1, 2 and 3) of every receiver for 2, 3 or 4
// layers, from row 1 (time of the deepest refractor), rows 6 and 9 (times of
// refractors 1 and 2) and rows 3, 4, 5 and 8 (velocities of layers 1 to 4).
// The delay times run from shots `explosion_depth` below the surface, so
// half of it is added to every depth. Row 11 is cut to hundredths, rows 12
// and 13 to tenths; row 2 is not cut. Any other layer count leaves the rows 0.
AbcDepths Compute_ABC_Depths(ProjectModel& model, int layers, double explosion_depth);

}  // namespace kv16
