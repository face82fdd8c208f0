#pragma once
// The synthetic line of the velocity window tests: 24 receivers 5 m apart
// from 2.5 m, shots at -30, 0, 30, 60, 90, 120 and 150 m (the line from 0
// to 120 m), 500 m/s over 2000 m/s at 10 m, picked at the model's first
// arrivals.

#include <cstddef>
#include <vector>

#include "kv16/project/project_model.h"
#include "samples/sample_model.h"

namespace kv16::test_lines {

inline samples::LayeredModel velocity_test_layers() {
  return {.velocities = {500, 2000}, .thicknesses = {10}};
}

inline ProjectModel velocity_test_line(const samples::LayeredModel& layers = velocity_test_layers()) {
  const std::vector<double> shots = {-30, 0, 30, 60, 90, 120, 150};
  ProjectModel model;
  model.Project_File = "LINE.KV5";
  model.Nb_Shots = static_cast<int16_t>(shots.size());
  model.Nb_Geophones = 24;
  Size_Project_Arrays(model);
  model.Line_Length = 120;
  for (int r = 1; r <= 24; ++r)
    model.Receiver_Table(receiver_row::kDistance, r) = static_cast<float>(2.5 + 5 * (r - 1));
  for (int s = 1; s <= model.Nb_Shots; ++s) {
    const double at = shots[static_cast<std::size_t>(s - 1)];
    model.Shot_Position[static_cast<std::size_t>(s)] = at;
    model.Shot_Depth[static_cast<std::size_t>(s)] = 0.0;
    for (int r = 1; r <= 24; ++r) {
      const double d = 2.5 + 5 * (r - 1);
      model.Picks(s, r) = static_cast<float>(samples::first_arrival_ms(layers, d - at));
    }
  }
  return model;
}

}  // namespace kv16::test_lines
