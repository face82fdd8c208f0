#include "kv16/record/record_geometry.h"

#include <algorithm>
#include <cmath>

#include "shared/numbers.h"

namespace kv16 {

int receiver_of_trace(int trace, int record, int channels) {
  return trace - (record - 1) * channels;
}

int record_of_trace(int trace, int channels) {
  if (channels <= 0 || trace < 1) return 0;
  return (trace - 1) / channels + 1;
}

TraceWindow record_window(int record, int channels) {
  return {.first = (record - 1) * channels + 1, .last = record * channels};
}

int record_of_window(int first, int last) {
  const int count = last - first + 1;
  if (count <= 0) return 0;
  return static_cast<int>(korvane::nearest(static_cast<double>(last) / count));
}

int trace_at_x(double x) {
  return static_cast<int>(std::floor(x / kTraceBand));
}

double time_sample(double time_ms, int dt_us) {
  if (dt_us <= 0) return 0;
  return time_ms / (dt_us / 1000.0);
}

int pick_sample(double pick_ms, int dt_us) {
  if (dt_us <= 0) return 0;
  return korvane::to_int32_or(time_sample(pick_ms, dt_us), 0);
}

int sample_step(int first_sample, int last_sample, int height_px) {
  const int rows = std::max(height_px, 1);
  return std::max((last_sample - first_sample) / rows, 1);
}

}  // namespace kv16
