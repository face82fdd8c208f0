#pragma once
// The ticks of a chart's axis, for every chart of the suite (the XY chart,
// the section chart): the step between ticks, the tick values between an
// axis's limits and their texts. Standard C++ only: the charts draw the
// ticks themselves, each with its own marks and offsets.

#include <string>
#include <vector>

namespace korvane {

// How a tick step is chosen among 1, 2 and 5 times a power of ten for about
// `steps` steps over a range.
enum class TickStep {
  kAtLeast,  // the smallest at least range / steps: never more steps (XY chart)
  kNearest,  // the nearest to range / steps (section chart)
};

struct TickOptions {
  int steps = 6;
  TickStep rule = TickStep::kAtLeast;
  // How far past the high limit a tick still stands, for the rounding of the
  // sums that reach it: a fraction of the step, or a value in the axis's
  // units when `slack_in_steps` is false.
  double slack = 1e-9;
  bool slack_in_steps = true;
};

// The step for `range`; 1 for a range that is not a positive number.
double tick_step(double range, int steps, TickStep rule);

struct AxisTick {
  double value = 0;
  std::string text;  // tick_text of the value
};

// The ticks from `low` to `high`: the multiples of the step from the first
// at or above `low`, one step apart. None when a limit is not finite.
std::vector<AxisTick> axis_ticks(double low, double high, const TickOptions& options = {});

// A tick value as text, the plain form of the nearest multiple of `step`
// (a sum that lands a hair beside 0 or 0.3 is written "0", "0.3").
std::string tick_text(double value, double step);

}  // namespace korvane
