#pragma once
// The rules behind the depth entries of kv16's menus and toolbar: whether
// "Depth Calculation" and "Generalized Reciprocal Method" have the times
// they need, the toolbar's total-time answer, and the marks of the "Display
// Delay" overlay on the travel-time chart.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kv16/project/project_model.h"

namespace kv16 {

// "Depth Calculation" may open: some receiver has a delay time (row 1 not 0).
bool delay_times_present(const ProjectModel& model);

// "Generalized Reciprocal Method" may open: Total_Time is not 0 and some
// receiver has a GRM time Tay (row 1).
bool grm_times_present(const ProjectModel& model);

// The toolbar's total-time question: the number the answer begins with; a
// cancelled or non-numeric answer gives 0.
double total_time_answer(const std::optional<std::string>& answer);

// One mark of the "Display Delay" overlay on the travel-time chart: a point
// with circles around it, in chart units (x 0..96 along the line, y a time
// divided by the chart's time factor).
struct DelayMark {
  double x = 0;
  double y = 0;
  std::uint32_t colour = 0;  // 0x00BBGGRR
  std::vector<double> radii;
};

// The overlay's marks, receivers first: IT1, IT2 and the delay time of each
// receiver (blue, magenta, green; one circle of 0.2 / zoom_distance), then the
// mean intercept times of refractors 1 to 4 of each shot (blue, magenta,
// green, red; circles of 0.1, 0.2 and 0.3). A value of 0 or without a value
// gives no mark. Empty when Line_Length, `time_factor` or `zoom_distance`
// is 0.
std::vector<DelayMark> delay_overlay(const ProjectModel& model, double time_factor,
                                     double zoom_distance);

}  // namespace kv16
