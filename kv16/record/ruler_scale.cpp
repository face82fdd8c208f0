#include "kv16/record/ruler_scale.h"

#include <algorithm>

#include "shared/numbers.h"

namespace kv16 {

using korvane::nearest;
using korvane::number_text;

namespace {

// Records shorter than this get the fine scale, ms.
constexpr double kShortRecordMs = 200;
// Above this many samples on the ruler the 10 ms ticks would run together.
constexpr double kDenseRulerSamples = 700;
constexpr double kTickEnd = 5;
// Rounding slack when a tick's real time lands on the ruler's last sample.
constexpr double kSlack = 1e-9;

}  // namespace

RulerScale record_ruler(const RecordRulerInput& input) {
  RulerScale scale;
  if (input.dt_us <= 0 || input.last_trace == 0 || input.ns <= 0) return scale;
  const double length_ms = static_cast<double>(input.ns) * input.dt_us / 1000.0;
  const double half = (input.last_sample - input.first_sample + 1) / 2.0;
  scale.height = half;
  const double end = nearest(half) + kSlack;
  const double samples_per_ms = 1000.0 / input.dt_us;

  const bool fine = length_ms < kShortRecordMs;
  const int tick_ms = fine ? 4 : 10;
  const int label_ms = fine ? 20 : 100;
  const bool minor_ticks = fine || half < kDenseRulerSamples;
  for (int t = 0;; t += tick_ms) {
    const double y = t * samples_per_ms;
    if (y > end) break;
    const bool labelled = t % label_ms == 0;
    if (fine || (!labelled && minor_ticks)) {
      scale.lines.push_back({.x1 = 0, .y1 = y, .x2 = kTickEnd, .y2 = y, .width = 1});
    }
    if (labelled) {
      scale.lines.push_back({.x1 = 0, .y1 = y, .x2 = kTickEnd, .y2 = y, .width = 2});
      scale.labels.push_back({.x = kTickEnd, .y = y, .text = number_text(t), .dot = {}});
    }
  }
  return scale;
}

RulerScale travel_time_ruler(double time_factor, double zoom_time) {
  RulerScale scale;
  if (!(time_factor > 0) || !(zoom_time > 0)) return scale;
  const double n = nearest(50.0 / zoom_time);
  scale.top = n + 1;
  scale.height = -(n + 1);
  const double step = std::max(1.0, nearest(10.0 * time_factor));
  const double last = nearest(99.0 * time_factor);
  for (double t = step; t <= last; t += step) {
    const double y = t / time_factor + 2;
    std::string text = t < 100 ? "  " : "";
    text += number_text(t) + " ms";
    scale.labels.push_back({.x = 3, .y = y, .text = std::move(text), .dot = kRulerLabelDot});
  }
  for (double y = 1; y <= 50; ++y) scale.lines.push_back({.x1 = 0, .y1 = y, .x2 = 2, .y2 = y});
  for (double y = 1; y <= 46; y += 5) scale.lines.push_back({.x1 = 0, .y1 = y, .x2 = 4, .y2 = y});
  return scale;
}

std::string ruler_tool_tip(double y, int dt_us) {
  return number_text(nearest(dt_us / 1000.0 * y)) + " ms  ";
}

}  // namespace kv16
