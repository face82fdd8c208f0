#include "kv16/depth/grm_analysis.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kv16/traveltime/chart_scales.h"
#include "kv16/velocity/grm_velocity.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

using korvane::nearest;
using korvane::number_text;
using korvane::plain_text;
using korvane::whole_part;

struct XYColour {
  int xy;
  ChartColour colour;
};

constexpr XYColour kXYColours[] = {
    {2, 0x0000FF},  {4, 0xFF0000},  {6, 0x00FF00},  {8, 0xFF00FF},
    {10, 0xFFFF00}, {12, 0x004080}, {14, 0x000000}, {16, 0xFF8080},
};

constexpr double kPointRadius = 0.2;
constexpr double kPrintedZeroRadius = 0.3;
constexpr double kTitleFontSize = 12;
constexpr double kTextFontSize = 8;

double time_of(const ProjectModel& model, int row, int receiver) {
  if (!model.GRM_Table.contains(row, receiver)) return 0;
  return value_of(model.GRM_Table(row, receiver));
}

// Where a step lands: on the chart as it is, on the page with x and y
// exchanged.
struct Surface {
  ChartOps* ops;
  bool swapped;

  std::pair<double, double> at(double x, double y) const {
    return swapped ? std::pair{y, x} : std::pair{x, y};
  }
  void line(double x1, double y1, double x2, double y2, std::optional<ChartColour> colour) const {
    const auto [a, b] = at(x1, y1);
    const auto [c, d] = at(x2, y2);
    ops->push_back(
        {.kind = ChartOpKind::kLine, .x1 = a, .y1 = b, .x2 = c, .y2 = d, .colour = colour});
  }
  void dot(double x, double y, double radius, std::optional<ChartColour> outline,
           ChartColour fill) const {
    const auto [a, b] = at(x, y);
    ops->push_back({.kind = ChartOpKind::kCircle,
                    .x1 = a,
                    .y1 = b,
                    .colour = outline,
                    .size = radius,
                    .fill = fill});
  }
  void font(double size) const { ops->push_back({.kind = ChartOpKind::kFontSize, .size = size}); }
  // A text written from a point plotted where it starts; (x, y) are already
  // in this surface's units.
  void text_at(double x, double y, std::string text) const {
    ops->push_back({.kind = ChartOpKind::kPoint, .x1 = x, .y1 = y});
    ops->push_back({.kind = ChartOpKind::kText, .x1 = x, .y1 = y, .text = std::move(text)});
  }
};

void draw_curve(const Surface& to, const GrmCurve& curve) {
  const std::optional<ChartColour> colour = GRM_XY_Colour(curve.xy);
  if (!colour) return;
  for (std::size_t i = 0; i < curve.points.size(); ++i) {
    const GrmPoint& p = curve.points[i];
    if (i > 0) to.line(curve.points[i - 1].x, curve.points[i - 1].y, p.x, p.y, colour);
    to.dot(p.x, p.y, kPointRadius, colour, *colour);
  }
}

void draw_legend(const Surface& to, const GrmCurve& curve, const std::string& unit) {
  const std::optional<ChartColour> colour = GRM_XY_Colour(curve.xy);
  if (!colour) return;
  const std::string distance = number_text(curve.distance) + " " + unit;
  if (to.swapped) {
    const double y = 10 + 2.0 * curve.xy;
    to.ops->push_back(
        {.kind = ChartOpKind::kLine, .x1 = 110, .y1 = y, .x2 = 120, .y2 = y, .colour = colour});
    to.ops->push_back({.kind = ChartOpKind::kText, .x1 = 120, .y1 = y, .text = "  XY=" + distance});
  } else {
    const double y = 100 - 2.0 * curve.xy;
    to.ops->push_back(
        {.kind = ChartOpKind::kLine, .x1 = 10, .y1 = y, .x2 = 30, .y2 = y, .colour = colour});
    to.ops->push_back({.kind = ChartOpKind::kText, .x1 = 30, .y1 = y, .text = " XY=" + distance});
  }
}

void draw_zero_legend(const Surface& to, const std::string& unit) {
  const std::string text = " XY= 0 " + unit;
  const double x1 = to.swapped ? 110 : 10;
  const double x2 = to.swapped ? 120 : 30;
  const double y = to.swapped ? 10 : 98;
  to.ops->push_back(
      {.kind = ChartOpKind::kLine, .x1 = x1, .y1 = y, .x2 = x2, .y2 = y, .colour = kChartBlack});
  to.ops->push_back({.kind = ChartOpKind::kText, .x1 = x2, .y1 = y, .text = text});
}

// The XY = 0 curve: joined in the surface's pen colour (black for the
// delay times), each point a black disc.
void draw_zero_curve(const Surface& to, const std::vector<GrmPoint>& points, double radius,
                     std::optional<ChartColour> line_colour) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const GrmPoint& p = points[i];
    if (i > 0) to.line(points[i - 1].x, points[i - 1].y, p.x, p.y, line_colour);
    to.dot(p.x, p.y, radius, line_colour ? std::nullopt : std::optional(kChartBlack), kChartBlack);
  }
}

void draw_titles(const Surface& to, GrmFunction function, bool on_page) {
  const bool velocity = function == GrmFunction::kVelocity;
  const std::string first = velocity ? "GRM Velocity function" : " GRM Time depth curves";
  const std::string second =
      velocity ? " T(v)= (Tay - Tbx + Tab) / 2)" : " T(g)= (Tay + Tbx - (Tab + XY / Vref)) / 2";
  to.font(kTitleFontSize);
  if (on_page) {
    to.text_at(90, 80, first);
    to.text_at(90, 85, second);
  } else {
    const double x = velocity ? 60 : 50;
    to.text_at(x, 90, first);
    to.text_at(x, 85, second);
  }
  to.font(kTextFontSize);
}

}  // namespace

std::optional<ChartColour> GRM_XY_Colour(int xy) {
  for (const XYColour& entry : kXYColours)
    if (entry.xy == xy) return entry.colour;
  return std::nullopt;
}

std::optional<std::string> Even_XY_Text(std::string_view text) {
  const std::optional<double> value = korvane::whole_text_number(text);
  if (!value || std::fabs(*value) > 32767 || *value != std::floor(*value)) return std::nullopt;
  if (std::fmod(std::fabs(*value), 2.0) == 0) return std::nullopt;
  return plain_text(*value + 1);
}

std::string Initial_XY_Maximum_Text(int nb_geophones) {
  return plain_text(nb_geophones / 2.0);
}

std::string XY_Maximum_Message(int limit) {
  return "XY Maximum " + number_text(limit) + " Receivers...";
}

XYRange Get_XY_Range(std::string_view min_text, std::string_view max_text, int nb_geophones) {
  XYRange range;
  const double half = nb_geophones / 2.0;
  const int limit = 2 * static_cast<int>(std::floor(nb_geophones / 4.0));
  double xy_min = nearest(korvane::leading_number(min_text));
  if (!(xy_min >= 2)) {
    xy_min = 2;
    range.messages.emplace_back(kXYMinimumMessage);
    range.min_text = "2";
  }
  if (xy_min > half) {
    xy_min = limit;
    range.messages.push_back(XY_Maximum_Message(limit));
    range.min_text = number_text(limit);
  }
  double xy_max = nearest(korvane::leading_number(max_text));
  if (xy_max > half) {
    xy_max = limit;
    range.messages.push_back(XY_Maximum_Message(limit));
    range.max_text = number_text(limit);
  }
  if (!(xy_max >= 2)) {
    xy_max = 2;
    range.messages.emplace_back(kXYMinimumMessage);
    range.max_text = "2";
  }
  if (xy_max < xy_min) {
    std::swap(xy_min, xy_max);
    range.max_text = plain_text(xy_max);
    range.min_text = plain_text(xy_min);
  }
  range.xy_min = static_cast<int16_t>(xy_min);
  range.xy_max = static_cast<int16_t>(xy_max);
  return range;
}

bool Offset_Times_Present(const ProjectModel& model) {
  double sum = 0;
  for (int r = 1; r <= model.Nb_Geophones; ++r)
    sum += time_of(model, grm_row::kTay, r) + time_of(model, grm_row::kTbx, r);
  return sum != 0;
}

GrmCurves GRM_Curves(const ProjectModel& model, const GrmCurvesInput& input) {
  GrmCurves out;
  if (!(input.time_factor != 0) || !std::isfinite(input.time_factor)) {
    out.failed = true;
    return out;
  }
  const int n = model.Nb_Geophones;
  const double tab = value_of(model.Total_Time);
  const double step = whole_part(input.shift_factor);
  const bool velocity = input.function == GrmFunction::kVelocity;
  double lift = 0;
  double last_distance = 0;
  // A range below 2 (a line of fewer than four receivers) draws nothing.
  for (int xy = std::max<int>(input.xy_min, 2); xy <= input.xy_max; xy += 2) {
    const int h = static_cast<int>(nearest(xy / 2.0));
    lift += step;
    GrmCurve curve{.xy = xy, .lift = lift};
    for (int j = h + 1; j <= n - h; ++j) {
      const int y_receiver = j + h;
      const int x_receiver = j - h;
      const double tay = time_of(model, grm_row::kTay, y_receiver);
      const double tbx = time_of(model, grm_row::kTbx, x_receiver);
      if (tay == 0 || tbx == 0) continue;
      const double d = korvane::as_single(
          std::fabs(distance_of(model, x_receiver) - distance_of(model, y_receiver)));
      last_distance = d;
      double t = 0;
      if (velocity) {
        t = (tay - tbx + tab) / 2;
      } else {
        const GrmVelocityResult reference =
            GRM_Velocity(model, static_cast<int16_t>(x_receiver), static_cast<int16_t>(y_receiver));
        // No reference velocity (equal times at X and Y): no point.
        if (!reference.velocity || *reference.velocity == 0) continue;
        out.last_velocity = reference.velocity;
        t = (tay + tbx - tab - 1000 * d / *reference.velocity) / 2;
      }
      const std::optional<double> x = Receiver_Position(model, j);
      const double y = t / input.time_factor + lift;
      if (!std::isfinite(y)) {
        out.failed = true;
        return out;
      }
      if (x && y > 0) curve.points.push_back({*x, y});
    }
    curve.distance = last_distance;
    out.curves.push_back(std::move(curve));
  }
  if (velocity) {
    double lowest = 0;
    for (int i = 1; i <= n; ++i)
      lowest =
          std::min(lowest, time_of(model, grm_row::kTay, i) - time_of(model, grm_row::kTbx, i));
    const double offset = nearest(std::fabs(lowest) - 15) + step;
    for (int i = 1; i <= n; ++i) {
      const double tay = time_of(model, grm_row::kTay, i);
      const double tbx = time_of(model, grm_row::kTbx, i);
      const std::optional<double> x = Receiver_Position(model, i);
      if (tay == 0 || tbx == 0 || !x) continue;
      out.zero_curve.push_back({*x, 0.5 * (tay - tbx) / input.time_factor + offset});
    }
  } else {
    for (int i = 1; i <= n; ++i) {
      if (!model.Receiver_Table.contains(receiver_row::kDelayTime, i)) continue;
      const double delay = model.Receiver_Table(receiver_row::kDelayTime, i);
      const std::optional<double> x = Receiver_Position(model, i);
      if (delay == 0 || !x) continue;
      out.zero_curve.push_back({*x, delay / input.time_factor / 2});
    }
  }
  return out;
}

GrmDrawing Plan_GRM_Drawing(const GrmCurves& curves, const GrmDrawingInput& input) {
  GrmDrawing drawing;
  const Surface chart{&drawing.chart, false};
  const Surface page{&drawing.page, true};
  const Surface& curves_to = input.printing ? page : chart;
  if (!input.printing) chart.font(kTextFontSize);
  for (const GrmCurve& curve : curves.curves) {
    draw_curve(curves_to, curve);
    draw_legend(curves_to, curve, input.length_unit);
  }
  if (input.function == GrmFunction::kVelocity) {
    draw_titles(curves_to, input.function, input.printing);
    draw_zero_legend(curves_to, input.length_unit);
    draw_zero_curve(curves_to, curves.zero_curve,
                    input.printing ? kPrintedZeroRadius : kPointRadius, std::nullopt);
  } else {
    // The title, the XY = 0 legend and the delay times stay on the chart.
    draw_titles(chart, input.function, false);
    draw_zero_legend(chart, input.length_unit);
    draw_zero_curve(chart, curves.zero_curve, kPointRadius, kChartBlack);
  }
  return drawing;
}

ChartOp Page_Scale() {
  // Page x: times up to the legend's texts beyond 120; page y: the line's 96
  // units downwards.
  return {.kind = ChartOpKind::kScale, .x1 = -5, .y1 = -4, .x2 = 165, .y2 = 100};
}

}  // namespace kv16
