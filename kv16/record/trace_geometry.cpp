#include "kv16/record/trace_geometry.h"

#include <algorithm>

#include "kv16/record/record_geometry.h"
#include "shared/fbp.h"
#include "shared/numbers.h"

namespace kv16 {

DisplayMode display_mode_of_index(int index) {
  switch (index) {
    case 0:
      return DisplayMode::kVariableArea;
    case 1:
      return DisplayMode::kWiggleOnly;
    case 2:
      return DisplayMode::kColor;
    default:
      return DisplayMode::kNone;
  }
}

TraceColours trace_colours(DisplayMode mode, int16_t trid, int16_t fbp) {
  switch (mode) {
    case DisplayMode::kVariableArea:
      if (trid == korvane::kTridKilled) return {.pen = kTraceGrey, .fill = kTraceGrey};
      if (fbp == korvane::kFbpNoPick) return {.pen = kTraceLightBlue, .fill = kTraceLightBlue};
      return {.pen = kTraceBlack, .fill = kTraceGrey};
    case DisplayMode::kColor:
      return {.pen = kTraceRed, .fill = kTraceRed, .negative_fill = kTraceBlue};
    case DisplayMode::kWiggleOnly:
    case DisplayMode::kNone:
      break;
  }
  return {.pen = kTraceBlack, .fill = kTraceBlack};
}

std::span<const UserPoint> LobeSet::lobe(std::size_t i) const {
  const std::size_t begin = i == 0 ? 0 : ends[i - 1];
  return std::span<const UserPoint>(points).subspan(begin, ends[i] - begin);
}

namespace {

// A lobe under construction in a LobeSet: points are appended to the set's
// list and closed by recording where they end; an open lobe that is never
// closed is dropped.
class LobeBuilder {
 public:
  explicit LobeBuilder(LobeSet& set) : set_(set) {}
  void add(UserPoint p) { set_.points.push_back(p); }
  void close() {
    const std::size_t begin = set_.ends.empty() ? 0 : set_.ends.back();
    // A lobe needs an area: at least the two axis points and one sample.
    if (set_.points.size() - begin >= 3) {
      set_.ends.push_back(set_.points.size());
    } else {
      set_.points.resize(begin);
    }
  }
  void drop_open() { set_.points.resize(set_.ends.empty() ? 0 : set_.ends.back()); }

 private:
  LobeSet& set_;
};

}  // namespace

void build_trace_shapes(std::span<const float> samples, const TraceDrawOptions& options,
                        TraceShapes& shapes) {
  shapes.clear();
  if (options.mode == DisplayMode::kNone) return;
  const int step = std::max(options.step, 1);
  const int first = std::max(options.first_sample, 1);
  const int last = std::min<int64_t>(options.last_sample, static_cast<int64_t>(samples.size()));
  const double axis = options.axis_x;
  const double half = kTraceWidthHalf;

  LobeBuilder positive(shapes.positive);
  LobeBuilder negative(shapes.negative);
  bool open = false;  // a positive lobe is being built
  double prev = 0;
  for (int s = first; s <= last; s += step) {
    double a = static_cast<double>(samples[static_cast<std::size_t>(s - 1)]) * options.factor;
    if (options.clip) a = std::clamp(a, -half, half);
    const double y = s;
    const UserPoint point{axis + a, y};
    const UserPoint on_axis{axis, y};
    const bool is_first = s == first;
    switch (options.mode) {
      case DisplayMode::kVariableArea:
        if (a > 0 && (is_first || prev <= 0)) {
          positive.add(on_axis);
          open = true;
        }
        if (a > 0 && open) positive.add(point);
        if (!is_first && a <= 0 && prev > 0 && open) {
          positive.add(on_axis);
          positive.close();
          open = false;
        }
        shapes.wiggle.push_back(point);
        break;
      case DisplayMode::kWiggleOnly:
        shapes.wiggle.push_back(point);
        break;
      case DisplayMode::kColor:
        // Positive lobes close on the axis where the samples stop being
        // positive; the negative lobe that follows starts from that axis
        // point and closes where the samples turn positive again.
        if (is_first && a < 0) negative.add(on_axis);
        if (a > 0 && (is_first || prev <= 0)) {
          positive.add(on_axis);
          open = true;
        }
        if (a >= 0 && open) positive.add(point);
        if (a <= 0 && !open) negative.add(point);
        if (!is_first && a <= 0 && prev > 0) {
          negative.add(on_axis);
          negative.add(point);
          positive.add(on_axis);
          positive.close();
          open = false;
        }
        if (!is_first && a >= 0 && prev < 0) {
          negative.add(on_axis);
          negative.close();
          open = true;
        }
        break;
      case DisplayMode::kNone:
        break;
    }
    prev = a;
  }
  positive.drop_open();
  negative.drop_open();
}

float largest_positive_sample(std::span<const float> samples, int step) {
  const std::size_t stride = static_cast<std::size_t>(std::max(step, 1));
  float largest = 0;
  for (std::size_t i = 0; i < samples.size(); i += stride) largest = std::max(largest, samples[i]);
  return largest;
}

double AmplitudeScaler::scale_for(std::span<const float> samples) {
  if (!equalise_) {
    if (!have_first_) {
      have_first_ = true;
      const float m = largest_positive_sample(samples, step_);
      scale_ = m > 0 ? 1000.0 / m + 0.00001 : 0.0;
    }
    return scale_;
  }
  const float m = largest_positive_sample(samples, step_);
  if (m > 0) scale_ = 1000.0 / m;
  return scale_;
}

double trace_size_factor(std::string_view cell) {
  const double value = korvane::leading_number(cell);
  return value == 0 ? 1.0 : value;
}

}  // namespace kv16
