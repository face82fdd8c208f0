#pragma once
// The largest kv16 project for the benchmarks, 72 shots by 96 receivers: a
// two-layer line with receivers every 5 m, shots spread from end to end,
// and for every shot and receiver the first arrival of a 500 m/s layer over
// a 2000 m/s refractor (intercept 20 ms), in ms.

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "kv16/project/project_model.h"

namespace kv16_bench {

inline constexpr int kShots = 72;
inline constexpr int kReceivers = 96;
inline constexpr double kSpacing = 5.0;  // m between receivers

inline kv16::ProjectModel largest_line() {
  kv16::ProjectModel m;
  m.Nb_Shots = kShots;
  m.Nb_Geophones = kReceivers;
  kv16::Size_Project_Arrays(m);
  constexpr double kLineLength = (kReceivers - 1) * kSpacing;
  m.Line_Length = kLineLength;
  for (int j = 1; j <= kReceivers; ++j) {
    m.Receiver_Table(kv16::receiver_row::kDistance, j) = static_cast<float>((j - 1) * kSpacing);
    m.Receiver_Table(kv16::receiver_row::kElevation, j) = static_cast<float>(100.0 + 0.02 * j);
  }
  for (int i = 1; i <= kShots; ++i) {
    const double shot = (i - 1) * kLineLength / (kShots - 1);
    m.Shot_Position[static_cast<std::size_t>(i)] = shot;
    m.Shot_Elevation[static_cast<std::size_t>(i)] = 100.0;
    for (int j = 1; j <= kReceivers; ++j) {
      const double x = std::abs((j - 1) * kSpacing - shot);
      const double direct = x / 500.0 * 1000.0;
      const double refracted = x / 2000.0 * 1000.0 + 20.0;
      m.Picks(i, j) = static_cast<float>(std::min(direct, refracted));
    }
  }
  return m;
}

}  // namespace kv16_bench
