#pragma once
// Reading the per-shot arrays of the project model with an index that comes
// from the data (core, no Qt).

#include <cstddef>
#include <vector>

#include "kv16/project/project_model.h"

namespace kv16 {

// The value of a per-shot array (Shot_Position, Shot_Elevation, ...) at
// `shot`; 0 for a shot the array does not hold, or no value.
inline double shot_value(const std::vector<OptionalNumber>& values, int shot) {
  if (shot < 0 || static_cast<std::size_t>(shot) >= values.size()) return 0;
  return value_of(values[static_cast<std::size_t>(shot)]);
}

}  // namespace kv16
