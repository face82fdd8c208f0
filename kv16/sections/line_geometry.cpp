#include "kv16/sections/line_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "kv16/traveltime/curve_colours.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

using korvane::nearest;
using receiver_row::kDistance;
using receiver_row::kElevation;

constexpr ChartColour kGreen = 0x00FF00;
constexpr ChartColour kRed = 0x0000FF;

std::string whole_text(double value) {
  return korvane::plain_text(nearest(value));
}

}  // namespace

ElevationRange Recherche_Alti_Mini_Maxi(const ProjectModel& model, double bedrock_thickness) {
  double maximum = -99999;
  double minimum = 99999;
  const auto take = [&](double z) {
    if (z > maximum) maximum = z;
    if (z < minimum) minimum = z;
  };
  for (int j = 1; j <= model.Nb_Geophones; ++j) take(model.Receiver_Table(kElevation, j));
  const ShotRange inside = Shots_Inside_Line(model);
  for (int i = inside.first; i <= inside.last && i <= model.Nb_Shots; ++i) {
    if (has_element(model.Shot_Elevation, i)) take(element_or_zero(model.Shot_Elevation, i));
  }
  ElevationRange range;
  range.line_minimum = 10 * nearest(minimum / 10) - 10;
  range.maximum = 10 * nearest(maximum / 10) + 10;
  double thickest = 0;
  for (int i = inside.first; i <= inside.last && i <= model.Nb_Shots; ++i) {
    double sum = 0;
    for (int k = 1; k <= kRefractors; ++k) {
      const double e = value_of(model.Shot_Thickness(i, k));
      if (e == 0) break;
      sum += e;
    }
    thickest = std::max(thickest, sum);
  }
  range.layer_allowance = 10 * nearest(thickest / 10 + 1);
  range.lower_limit = range.line_minimum - range.layer_allowance - bedrock_thickness;
  range.height = std::fabs(range.maximum - range.lower_limit);
  return range;
}

ElevationRangeTexts Elevation_Range_Texts(const ElevationRange& range) {
  return {.Text27 = whole_text(range.maximum),
          .Text32 = korvane::plain_text(range.height),
          .Text33 = whole_text(range.lower_limit)};
}

TypedMinimum Typed_Minimum(double maximum, double height) {
  const double minimum = nearest(maximum - height);
  return {.minimum = minimum, .text = korvane::number_text(minimum)};
}

std::string Maximum_Velocity_Text(const ProjectModel& model) {
  double v = 0;
  for (int i = 1; i <= model.Nb_Shots; ++i) {
    for (int k = 1; k <= 4; ++k) {
      v = std::max<double>({v, static_cast<double>(model.Velocity_A(i, k)),
                            static_cast<double>(model.Velocity_B(i, k))});
    }
  }
  return korvane::plain_text((nearest(v / 100) + 1) * 100);
}

std::vector<GridCellText> CalculAltiShot(ProjectModel& model) {
  std::vector<GridCellText> cells;
  const int n = model.Nb_Geophones;
  const int s = model.Nb_Shots;
  if (n < 2) return cells;
  const auto x = [&](int j) { return static_cast<double>(model.Receiver_Table(kDistance, j)); };
  const auto z = [&](int j) { return static_cast<double>(model.Receiver_Table(kElevation, j)); };
  const double line_length = value_of(model.Line_Length);
  for (int i = 1; i <= s; ++i) {
    if (!has_element(model.Shot_Elevation, i)) continue;
    const double p = element_or_zero(model.Shot_Position, i);
    std::optional<double> elevation;
    if (p <= 0) {
      elevation = z(1) - (z(2) - z(1));
    } else if (p >= line_length) {
      elevation = z(n) - (z(n - 1) - z(n));
    } else {
      for (int j = 1; j < n; ++j) {
        if (x(j) <= p && p < x(j + 1)) {
          elevation = (z(j) + z(j + 1)) / 2;
          break;
        }
      }
    }
    auto& shot = model.Shot_Elevation[static_cast<std::size_t>(i)];
    if (elevation) shot = korvane::as_single(*elevation);
    cells.push_back({n + 2, i, korvane::format_pattern(value_of(shot), "##00.00")});
  }
  return cells;
}

ProfilePlan Plan_Profile(const ProjectModel& model) {
  ProfilePlan plan;
  plan.ops.push_back({.kind = ChartOpKind::kClear});
  const int s = model.Nb_Shots;
  const int n = model.Nb_Geophones;
  if (s <= 0) return plan;
  double top = 0, bottom = 99999, right = 0, left = 99999;
  const auto take = [&](double x, double z) {
    top = std::max(top, z);
    bottom = std::min(bottom, z);
    right = std::max(right, x);
    left = std::min(left, x);
  };
  const auto shot_x = [&](int i) { return element_or_zero(model.Shot_Position, i); };
  const auto shot_z = [&](int i) { return element_or_zero(model.Shot_Elevation, i); };
  const auto geo_x = [&](int j) { return static_cast<double>(model.Receiver_Table(kDistance, j)); };
  const auto geo_z = [&](int j) {
    return static_cast<double>(model.Receiver_Table(kElevation, j));
  };
  for (int i = 1; i <= s; ++i) take(shot_x(i), shot_z(i));
  for (int j = 1; j <= n; ++j) take(geo_x(j), geo_z(j));
  plan.top = top;
  plan.bottom = bottom;

  ChartOps& ops = plan.ops;
  ops.push_back({.kind = ChartOpKind::kScale,
                 .x1 = left - 10,
                 .y1 = top + 10,
                 .x2 = right + 10,
                 .y2 = bottom - 10});
  for (int j = 1; j <= n; ++j) {
    ops.push_back({.kind = j == 1 ? ChartOpKind::kPoint : ChartOpKind::kLineTo,
                   .x1 = geo_x(j),
                   .y1 = geo_z(j),
                   .colour = kGreen,
                   .width = 2});
  }
  ops.push_back({.kind = ChartOpKind::kFontSize, .size = 8});
  for (int i = 1; i <= s; ++i) {
    const double x = shot_x(i);
    const double z = shot_z(i);
    ops.push_back({.kind = ChartOpKind::kText,
                   .x1 = x,
                   .y1 = z + 6,
                   .colour = kChartBlack,
                   .text = "T" + korvane::number_text(i)});
    ops.push_back({.kind = ChartOpKind::kPoint, .x1 = x, .y1 = z, .colour = kChartBlack, .width = 1});
    const double flag[][2] = {{x - 2, z + 2}, {x, z + 1}, {x - 1, z + 4},
                              {x, z + 2},     {x, z + 3}, {x, z}};
    for (const auto& corner : flag) {
      ops.push_back({.kind = ChartOpKind::kLineTo,
                     .x1 = corner[0],
                     .y1 = corner[1],
                     .colour = kRed,
                     .width = 1});
    }
  }
  constexpr double h = 0.5;
  for (int j = 1; j <= n; ++j) {
    const double x = geo_x(j);
    const double z = geo_z(j);
    ops.push_back({.kind = ChartOpKind::kText,
                   .x1 = x - h,
                   .y1 = z - 1,
                   .colour = kChartBlack,
                   .text = korvane::number_text(j)});
    ops.push_back({.kind = ChartOpKind::kFilledBox,
                   .x1 = x - h,
                   .y1 = z,
                   .x2 = x + h,
                   .y2 = z + 2 * h,
                   .colour = kChartYellow,
                   .width = 1});
    ops.push_back({.kind = ChartOpKind::kBox,
                   .x1 = x - h,
                   .y1 = z,
                   .x2 = x + h,
                   .y2 = z + 2 * h,
                   .colour = kChartBlack,
                   .width = 1});
    ops.push_back({.kind = ChartOpKind::kLine,
                   .x1 = x,
                   .y1 = z - 2 * h,
                   .x2 = x,
                   .y2 = z,
                   .colour = kChartBlack,
                   .width = 1});
  }
  return plan;
}

std::string Profile_Readout(double x, double z) {
  return "X=" + korvane::number_text(nearest(x)) + "m Z=" + korvane::number_text(nearest(z)) + "m";
}

}  // namespace kv16
