#include "kv16/traveltime/quick_markers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "shared/numbers.h"

namespace kv16 {

namespace {

constexpr int kLimits = 4;

// A window value as a rounded 16-bit number; none when it does not fit.
std::optional<int16_t> rounded(std::optional<double> value) {
  if (!value) return std::nullopt;
  return korvane::to_int16(*value);
}

ChartOp vertical_line(double x, double bottom, ChartColour colour, ChartLayer layer) {
  ChartOp op;
  op.kind = ChartOpKind::kLine;
  op.x1 = x;
  op.y1 = bottom;
  op.x2 = x;
  op.y2 = 100;
  op.colour = colour;
  op.layer = layer;
  return op;
}

double& marker(DisplayState& display, int row, int limit) {
  return display.Quick_Markers[static_cast<std::size_t>(row)][static_cast<std::size_t>(limit)];
}

}  // namespace

QuickOutcome Quick_Press(const ProjectModel& model, DisplayState& display,
                         const QuickInputs& in) {
  QuickOutcome out;
  if (const std::optional<int16_t> shot = rounded(in.shot)) display.Current_Shot = *shot;
  const double length = korvane::nearest(value_of(model.Line_Length));
  if (const auto position = shot_position(model, display.Current_Shot)) {
    const double distance = length / 96 * in.x;
    display.Quick_Drag = distance >= *position ? 2 : 1;
  }
  const std::optional<int16_t> layers = rounded(in.layer_count ? *in.layer_count - 1
                                                               : std::optional<double>{});
  const int limits = layers ? std::min<int>(*layers, kLimits) : 0;
  const double press = korvane::nearest(in.x);
  for (int m = 1; m <= limits; ++m) {
    for (const int row : {1, 2}) {
      const double x = marker(display, row, m);
      if (press != korvane::nearest(x)) continue;
      display.Quick_Drag = static_cast<int16_t>(row);
      display.Quick_Marker = static_cast<int16_t>(m);
      out.ops.push_back(vertical_line(x, 0, kQuickPickedColour, ChartLayer::kPersistent));
      return out;
    }
  }
  return out;
}

QuickOutcome Quick_Move(const ProjectModel& model, const DisplayState& display, double x) {
  QuickOutcome out;
  const double length = value_of(model.Line_Length);
  // The shot of the press: the window's shot, which the release also draws.
  if (const auto shot = shot_position(model, display.Current_Shot);
      shot && *shot > 0 && *shot < length) {
    const double shot_x = 96 * *shot / length;
    if (display.Quick_Drag == 1 && x > shot_x) return out;
    if (display.Quick_Drag == 2 && x < shot_x) return out;
  }
  ChartOp clear;
  clear.kind = ChartOpKind::kClearTransient;
  out.ops.push_back(clear);
  ChartOp line = vertical_line(x, 1, kQuickLimitColour, ChartLayer::kTransientMask);
  line.width = 1;
  out.ops.push_back(line);
  out.cursor = QuickCursor::kSizeAll;
  return out;
}

QuickOutcome Quick_Release(const ProjectModel& model, DisplayState& display,
                           const QuickInputs& in) {
  QuickOutcome out;
  const std::optional<int16_t> layers = rounded(in.layer_count);
  const int n = layers ? std::min<int>(*layers, kLimits + 1) : 0;
  if (display.Quick_Drag >= 1 && display.Quick_Drag <= 2 && display.Quick_Marker >= 1 &&
      display.Quick_Marker <= kLimits) {
    marker(display, display.Quick_Drag, display.Quick_Marker) = korvane::nearest(in.x);
  }
  if (n > 2) {
    for (const int row : {1, 2}) {
      for (int k = 1; k <= n - 2; ++k) {
        if (marker(display, row, k) > marker(display, row, k + 1)) {
          std::swap(marker(display, row, k), marker(display, row, k + 1));
        }
      }
    }
  }
  out.redraw_frame = true;
  if (const std::optional<int16_t> shot = rounded(in.shot)) {
    display.Dromo_Shot = *shot;
    if (*shot >= 1 && *shot <= model.Nb_Shots) out.curve_shot = *shot;
  }
  if (const auto position = shot_position(model, display.Dromo_Shot); position && in.shot) {
    const double p = korvane::nearest(*position);
    const double length = korvane::nearest(value_of(model.Line_Length));
    const bool inside = p > 0 && p < length;
    if (p == length || p == 0 || inside) {
      for (int m = 1; m <= n - 1; ++m) {
        out.ops.push_back(
            vertical_line(marker(display, 1, m), 0, kQuickLimitColour, ChartLayer::kPersistent));
        if (inside) {
          out.ops.push_back(vertical_line(marker(display, 2, m), 0, kQuickLimitColour,
                                          ChartLayer::kPersistent));
        }
        out.side = p == length ? QuickSide::kLeft : p == 0 ? QuickSide::kRight : QuickSide::kBoth;
      }
    }
  }
  out.recompute = true;
  display.Quick_Drag = 0;
  out.show_window = true;
  return out;
}

}  // namespace kv16
