#pragma once
// The travel times of a ground of up to five flat layers for one shot, as
// straight lines over the travel-time chart: the direct wave and the head
// wave of every refractor, from the shot outwards. Core, no Qt; the values
// stay here, nothing program-wide is changed.

#include <array>
#include <optional>

#include "kv16/traveltime/chart_ops.h"

namespace kv16 {

struct TheoreticalModelInput {
  double shot_position = 0;  // along the line, length units
  double shot_depth = 0;     // below the ground, length units
  // Layer velocities; the layers end at the first 0 after V1.
  std::array<double, 5> velocities{};
  // Thicknesses of layers 1 to 4.
  std::array<double, 4> thicknesses{};
  ChartColour colour = kChartBlack;
  double line_length = 0;
  double time_factor = 1;
};

struct TheoreticalModel {
  int layers = 1;
  // Intercept time of refractors 1 .. layers - 1 at the shot, whole ms:
  // sum over the layers j above refractor n of 2 z_j cos(asin(V_j / V_n+1))
  // / V_j, less h cos(asin(V1 / V_n+1)) / V1 for the shot h deep; rounded
  // once, halves to even.
  std::array<double, 4> intercepts{};
  // The shot marker, then for each wave its two lines (none beyond an end
  // of the line), dash-dot-dot in the chosen colour.
  ChartOps ops;
};

// None when there is no line to draw on (line length not above 0).
std::optional<TheoreticalModel> Theoretical_Model(const TheoreticalModelInput& input);

// The depth boxes of the window: the depth of the base of layers 2, 3, 4.
std::array<double, 3> Theoretical_Depths(const std::array<double, 4>& thicknesses);

}  // namespace kv16
