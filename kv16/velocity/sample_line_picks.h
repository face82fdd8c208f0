#pragma once
// The suite's sample line as a project model for the interpretation tests:
// its geometry and the model's first arrivals as picks.

#include <cstddef>

#include "kv16/project/project_model.h"
#include "samples/sample_model.h"

namespace kv16::test_lines {

// The sample line (samples/sample_model.h): 500 m/s over 2000 m/s at 8 m,
// picked at the model's first arrivals.
inline ProjectModel sample_line() {
  const samples::LineGeometry geometry = samples::sample_geometry();
  const samples::LayeredModel layers = samples::two_layer_model();
  ProjectModel model;
  model.Nb_Shots = static_cast<int16_t>(geometry.shots.size());
  model.Nb_Geophones = static_cast<int16_t>(geometry.geophones.size());
  Size_Project_Arrays(model);
  model.Line_Length = geometry.shots.back() - geometry.shots.front();
  for (int r = 1; r <= model.Nb_Geophones; ++r) {
    model.Receiver_Table(receiver_row::kDistance, r) =
        static_cast<float>(geometry.geophones[static_cast<std::size_t>(r - 1)]);
  }
  for (int s = 1; s <= model.Nb_Shots; ++s) {
    const double at = geometry.shots[static_cast<std::size_t>(s - 1)];
    model.Shot_Position[static_cast<std::size_t>(s)] = at;
    for (int r = 1; r <= model.Nb_Geophones; ++r) {
      model.Picks(s, r) = static_cast<float>(samples::first_arrival_ms(
          layers, geometry.geophones[static_cast<std::size_t>(r - 1)] - at));
    }
  }
  return model;
}

}  // namespace kv16::test_lines
