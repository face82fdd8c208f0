#pragma once
// Small refraction lines for the travel-time tests: receivers `spacing`
// apart from 0, the line as long as the last receiver's distance, shots at
// the given positions, no picks.

#include <cstddef>
#include <vector>

#include "kv16/project/project_model.h"

namespace kv16::test_lines {

inline ProjectModel make_line(int nb_geophones, double spacing, const std::vector<double>& shots) {
  ProjectModel model;
  model.Project_File = "/tmp/LINE.KV5";
  model.Nb_Shots = static_cast<int16_t>(shots.size());
  model.Nb_Geophones = static_cast<int16_t>(nb_geophones);
  Size_Project_Arrays(model);
  for (int r = 1; r <= nb_geophones; ++r) {
    model.Receiver_Table(receiver_row::kDistance, r) = static_cast<float>((r - 1) * spacing);
  }
  model.Line_Length = (nb_geophones - 1) * spacing;
  for (std::size_t s = 0; s < shots.size(); ++s) model.Shot_Position[s + 1] = shots[s];
  return model;
}

}  // namespace kv16::test_lines
