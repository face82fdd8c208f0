#include "platform/chart_axis.h"

#include <cmath>

#include "shared/numbers.h"

namespace korvane {

double tick_step(double range, int steps, TickStep rule) {
  if (!(range > 0) || !std::isfinite(range)) return 1;
  const double rough = range / steps;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  if (rule == TickStep::kNearest) {
    const double f = rough / power;
    return (f < 1.5 ? 1 : f < 3.5 ? 2 : f < 7.5 ? 5 : 10) * power;
  }
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= rough) return m * power;
  return 10 * power;
}

std::vector<AxisTick> axis_ticks(double low, double high, const TickOptions& options) {
  std::vector<AxisTick> ticks;
  if (!std::isfinite(low) || !std::isfinite(high)) return ticks;
  const double step = tick_step(high - low, options.steps, options.rule);
  const double end = high + (options.slack_in_steps ? step * options.slack : options.slack);
  for (double v = std::ceil(low / step) * step; v <= end; v += step) {
    ticks.push_back({v, tick_text(v, step)});
    if (v + step == v) break;  // a step below the values' precision
  }
  return ticks;
}

std::string tick_text(double value, double step) {
  if (std::fabs(value) < step * 1e-9) value = 0;
  return plain_text(std::round(value / step) * step);
}

}  // namespace korvane
