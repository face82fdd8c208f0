#include "recordtools/picker/view_model.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "shared/numbers.h"

namespace picker {

namespace {

int round_int(double v) {
  return static_cast<int>(korvane::to_int32_or(v, v < 0 ? INT32_MIN : INT32_MAX));
}

}  // namespace

uint32_t sample_at_row(const Film& film, const ViewState& view, int64_t row) {
  const double index =
      std::trunc(view.vertical_factor * static_cast<double>(row)) + view.vertical_offset;
  return film.clamp_sample(static_cast<int64_t>(std::clamp(index, -1.0, 1e9)));
}

double time_at_row(const ViewState& view, int row) {
  return view.ms_per_row * (row + view.vertical_offset);
}

std::string time_text(double ms) {
  return korvane::format_pattern(ms, "0.0");
}

int trace_at_x(const ViewState& view, int x) {
  return x / std::max(1, view.column_width) + view.first_trace;
}

void lay_out_columns(ViewState& view, int free_width) {
  view.range = std::max(1, view.range);
  view.column_width = std::max(1, free_width / view.range);
  view.display_width = view.range * view.column_width;
}

void set_display_mode(ViewState& view, DisplayMode mode, const Film& film, double sample_interval) {
  view.mode = mode;
  if (mode == DisplayMode::kFitInWindow) {
    view.vertical_factor =
        film.ns > 1 ? static_cast<double>(film.ns - 1) / std::max(1, view.display_height) : 1.0;
    view.vertical_offset = 0;
  } else {
    view.vertical_factor = 1;
  }
  view.ms_per_row = sample_interval * 1000.0 * view.vertical_factor;
}

RangeAnswer apply_range_text(ViewState& view, const std::string& text, int trace_count,
                             int free_width) {
  const std::string_view t = text;
  const auto first = t.find_first_not_of(" \t");
  if (first == std::string_view::npos) return RangeAnswer::kRefused;
  const auto last = t.find_last_not_of(" \t");
  const std::string_view digits = t.substr(first, last - first + 1);
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return RangeAnswer::kRefused;
  }
  const int range = digits.size() > 3 ? 1000 : std::stoi(std::string(digits));
  if (range < 1 || range > 999) return RangeAnswer::kRefused;
  view.range = range;
  if (trace_count > 0 && trace_count < view.range) view.range = trace_count;
  if (trace_count < view.first_trace + view.range)
    view.first_trace = std::max(1, trace_count - view.range + 1);
  lay_out_columns(view, free_width);
  return RangeAnswer::kAccepted;
}

void page_left(ViewState& view) {
  view.first_trace = view.range < view.first_trace ? view.first_trace - view.range : 1;
}

void page_right(ViewState& view, int trace_count) {
  if (trace_count + 1 < view.first_trace + 2 * view.range) {
    view.first_trace = std::max(1, trace_count - view.range + 1);
  } else {
    view.first_trace += view.range;
  }
}

int scroll_offset(const Film& film, const ViewState& view, int position) {
  const double span = static_cast<double>(film.ns) - view.display_height - 1;
  return std::max(0, round_int(span * position / 100.0));
}

Placement screen_placement(const ViewState& view) {
  return Placement{.column_width = view.column_width};
}

int zero_line_x(const Placement& placement, int column) {
  return round_int((column - 0.5) * placement.column_width) + placement.x_origin;
}

std::vector<PixelPoint> trace_points(const Film& film, const ViewState& view, int column,
                                     const TraceDrawing& drawing, const Placement& placement) {
  std::vector<PixelPoint> points;
  const int trace = view.first_trace + column - 1;
  const int step = view.display_step();
  const int rows = view.display_height / step;
  const double gain = drawing.gain * 0.001 * placement.gain_scale;
  const int x0 = zero_line_x(placement, column);
  const int limit = placement.column_width / 2;
  points.reserve(static_cast<size_t>(rows) + 1);
  for (int i = 0; i <= rows; ++i) {
    const int64_t index = view.mode == DisplayMode::kFitInWindow
                              ? static_cast<int64_t>(std::trunc(view.vertical_factor * i))
                              : int64_t{i} * step + view.vertical_offset;
    int dx = round_int(gain * film.display_at(trace, index));
    if (drawing.limited_area) dx = std::clamp(dx, -limit, limit);
    points.push_back({x0 + dx, round_int(i * step * placement.row_scale) + placement.y_origin});
  }
  return points;
}

std::vector<std::vector<PixelPoint>> fill_lobes(const std::vector<PixelPoint>& points, int x0,
                                                Polarity polarity) {
  std::vector<std::vector<PixelPoint>> lobes;
  if (polarity == Polarity::kNone || points.empty()) return lobes;
  for (const int side : {1, -1}) {
    if (side == 1 && polarity == Polarity::kNegative) continue;
    if (side == -1 && polarity == Polarity::kPositive) continue;
    const auto outside = [&](const PixelPoint& p) { return side * (p.x - x0) > 0; };
    std::vector<PixelPoint> lobe;
    auto crossing_y = [&](const PixelPoint& a, const PixelPoint& b) {
      return a.y + static_cast<int>(
                       std::lround(static_cast<double>(x0 - a.x) * (b.y - a.y) / (b.x - a.x)));
    };
    for (size_t i = 0; i < points.size(); ++i) {
      const PixelPoint& p = points[i];
      const bool in = outside(p);
      if (in) {
        if (lobe.empty()) {
          const int y = i > 0 ? crossing_y(points[i - 1], p) : p.y;
          lobe.push_back({x0, y});
        }
        lobe.push_back(p);
      }
      const bool next_in = i + 1 < points.size() && outside(points[i + 1]);
      if (in && !next_in) {
        const int y = i + 1 < points.size() ? crossing_y(p, points[i + 1]) : p.y;
        lobe.push_back({x0, y});
        lobes.push_back(std::move(lobe));
        lobe.clear();
      }
    }
  }
  return lobes;
}

std::optional<int> pick_row(const ViewState& view, float pick) {
  if (pick == 0.0f || view.ms_per_row <= 0) return std::nullopt;
  const int h = round_int(pick / view.ms_per_row);
  if (view.vertical_offset + 1 < h && h < view.vertical_offset + view.display_height) {
    return h - view.vertical_offset;
  }
  return std::nullopt;
}

float pick_at_row(const ViewState& view, int row) {
  return static_cast<float>(korvane::leading_number(time_text(time_at_row(view, row))));
}

ZoomPicture zoom_picture(const Film& film, const ZoomRequest& request) {
  ZoomPicture picture;
  const int half = request.rows / 2;
  const int ns = static_cast<int>(film.ns);
  picture.marker_row = half * request.row_pixels;
  int64_t first = request.centre_sample - half;
  if (first < 0) {
    picture.marker_row = static_cast<int>((half + first) * request.row_pixels);
    first = 0;
  } else if (first > ns - 1 - request.rows) {
    picture.marker_row =
        static_cast<int>((request.rows + first + half - ns + 1) * request.row_pixels);
    first = std::max(0, ns - 1 - request.rows);
  }
  const double clip = request.gain > 0 ? 500.0 / request.gain : 0.0;
  const int centre = request.width / 2;
  for (int i = 0; i <= request.rows; ++i) {
    const double s = film.display_at(request.trace, first + i);
    int x = 0;
    if (s < 0 && std::fabs(s) > clip) {
      x = 0;
    } else if (s > clip) {
      x = 500;
    } else {
      x = centre + round_int(request.gain * s);
    }
    picture.points.push_back({x, i * request.row_pixels});
  }
  if (request.end_point && !picture.points.empty()) {
    picture.points.push_back({picture.points.back().x, (request.rows + 1) * request.row_pixels});
  }
  return picture;
}

}  // namespace picker
