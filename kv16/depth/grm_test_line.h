#pragma once
// The three-layer line of the GRM tests as the delay step leaves it: 24
// receivers 5 m apart (0 to 115 m, elevation 100), 500 m/s over 1500 m/s
// over 3000 m/s with layers 3 m and 7.5 m thick; offset shots 100 m beyond
// either end give the head waves of the 3000 m/s refractor as Tay and Tbx
// (GRM_Table rows 1 and 2), and Total_Time is their reciprocal time. The end
// shots on the line (0 and 115 m) carry V1, V2 and E1, so the depth grid
// has them at receivers 1 and 24 only. The time-depth is 10.246 ms.
// With shots `shot_depth` deep, each offset-shot time lacks the buried part
// h cos(asin(V1 / V3)) / V1, and so does the total time once (read at the
// far shot's surface point).

#include <cmath>
#include <cstddef>

#include "kv16/traveltime/test_lines.h"
#include "samples/sample_model.h"

namespace kv16::test_lines {

inline samples::LayeredModel grm_layers() {
  return {.velocities = {500.0, 1500.0, 3000.0}, .thicknesses = {3.0, 7.5}};
}

// Time-depth of the refractor, ms: half its intercept time.
inline double grm_time_depth_ms() {
  return samples::intercept_time_ms(grm_layers(), 2) / 2;
}

inline ProjectModel grm_line(double shot_depth = 0) {
  constexpr double kShotA = -100;
  constexpr double kShotB = 215;
  ProjectModel model = make_line(24, 5, {kShotA, 0, 115, kShotB});
  const samples::LayeredModel layers = grm_layers();
  const double ti = samples::intercept_time_ms(layers, 2);
  const double v1 = layers.velocities[0];
  const double buried = 1000 * shot_depth * std::cos(std::asin(v1 / layers.velocities[2])) / v1;
  for (int r = 1; r <= 24; ++r) {
    const double x = model.Receiver_Table(receiver_row::kDistance, r);
    model.Receiver_Table(receiver_row::kElevation, r) = 100;
    model.Receiver_Table(receiver_row::kDelayTime, r) = static_cast<float>(ti);
    model.GRM_Table(grm_row::kTay, r) = ti + (x - kShotA) / 3 - buried;
    model.GRM_Table(grm_row::kTbx, r) = ti + (kShotB - x) / 3 - buried;
  }
  model.Total_Time = ti + (kShotB - kShotA) / 3 - buried;
  for (int s : {2, 3}) {
    model.Velocity_A(s, 1) = 500;
    model.Velocity_A(s, 2) = 1500;
    model.Shot_Thickness(s, 1) = 3.0;
  }
  return model;
}

}  // namespace kv16::test_lines
