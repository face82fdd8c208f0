#pragma once
// Synthetic refraction lines for the depth tests: flat layers under a flat
// surface, first breaks worked out from the layers (the fastest of the
// direct wave and every head wave), shots `shot_depth` below the surface.

#include <algorithm>
#include <cmath>
#include <vector>

#include "kv16/project/project_model.h"

namespace kv16::depth_test {

struct Layers {
  std::vector<double> v;          // V1, V2, ...
  std::vector<double> thickness;  // of layers 1, 2, ... (one fewer than v)
};

// First-break time (ms) at horizontal distance x from a shot `h` deep.
inline double first_break(const Layers& layers, double x, double h) {
  double best = std::abs(x) / layers.v[0] * 1000;
  for (std::size_t k = 1; k < layers.v.size(); ++k) {
    double t = std::abs(x) / layers.v[k];
    for (std::size_t j = 0; j < k; ++j) {
      const double cos_i = std::cos(std::asin(layers.v[j] / layers.v[k]));
      const double z = j == 0 ? 2 * layers.thickness[0] - h : 2 * layers.thickness[j];
      t += z * cos_i / layers.v[j];
    }
    best = std::min(best, t * 1000);
  }
  return best;
}

// `receivers` receivers `spacing` apart starting at `first_receiver`, the
// line `length` long, shots at `shots`, picks from `layers`.
inline ProjectModel make_layered_line(int receivers, double spacing, double first_receiver,
                                      double length, const std::vector<double>& shots,
                                      const Layers& layers, double shot_depth = 0) {
  ProjectModel model;
  model.Project_File = "/nowhere/120.KV5";
  model.Project_Name = "120";
  model.Nb_Shots = static_cast<int16_t>(shots.size());
  model.Nb_Geophones = static_cast<int16_t>(receivers);
  Size_Project_Arrays(model);
  model.Line_Length = length;
  for (int r = 1; r <= receivers; ++r) {
    model.Receiver_Table(receiver_row::kDistance, r) =
        static_cast<float>(first_receiver + (r - 1) * spacing);
  }
  for (std::size_t s = 0; s < shots.size(); ++s) {
    const int shot = static_cast<int>(s) + 1;
    model.Shot_Position[shot] = shots[s];
    model.Shot_Depth[shot] = shot_depth;
    for (int r = 1; r <= receivers; ++r) {
      const double x = model.Receiver_Table(receiver_row::kDistance, r) - shots[s];
      model.Picks(shot, r) = static_cast<float>(first_break(layers, x, shot_depth));
    }
  }
  return model;
}

}  // namespace kv16::depth_test
