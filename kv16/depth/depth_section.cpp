#include "kv16/depth/depth_section.h"
#include "kv16/depth/shot_values.h"

#include <algorithm>
#include <cmath>

#include "kv16/traveltime/curve_colours.h"
#include "kv16/traveltime/receiver_geometry.h"
#include "kv16/velocity/layer_model.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

using namespace receiver_row;

constexpr ChartColour kGreen = 0x00FF00;
constexpr ChartColour kYellow = 0x00FFFF;
constexpr ChartColour kRed = 0x0000FF;
constexpr ChartColour kBlue = 0xFF0000;
constexpr ChartColour kDarkRed = 0x000080;
constexpr double kDegrees = 3.14159 / 180;
// The GRM arcs: the lower part of the circle, 56.25 degrees either side of
// straight down.
constexpr double kGrmHalfAngle = 56.25;
constexpr int kGrmArcSteps = 18;  // 6.25 degrees: one point straight down
constexpr double kPictureWidth = 200;
constexpr double kPictureHeight = 100;
constexpr double kLineStart = 10;
constexpr double kLineWidth = 180;

struct Point {
  double x = 0;
  double y = 0;
};

ChartOp text_at(double x, double y, std::string text) {
  return {.kind = ChartOpKind::kText, .x1 = x, .y1 = y, .text = std::move(text)};
}

std::string shot_label(int shot) {
  return "Shot " + korvane::number_text(shot);
}

}  // namespace

SectionElevations Section_Elevations(const ProjectModel& model) {
  SectionElevations out{.max = 0, .min = 99999};
  const ShotRange range = Shots_Inside_Line(model);
  for (int shot = range.first; shot <= range.last; ++shot) {
    if (shot < 1 || shot > model.Nb_Shots) continue;
    const double elevation = shot_value(model.Shot_Elevation, shot);
    out.max = std::max(out.max, elevation);
    out.min = std::min(out.min, elevation);
  }
  return out;
}

void Draw_Geophone_Marker(ChartOps& ops, double x, double y) {
  ops.push_back({.kind = ChartOpKind::kFilledBox,
                 .x1 = x - 0.5,
                 .y1 = y,
                 .x2 = x + 0.5,
                 .y2 = y + 1,
                 .colour = kYellow});
  ops.push_back({.kind = ChartOpKind::kBox,
                 .x1 = x - 0.5,
                 .y1 = y,
                 .x2 = x + 0.5,
                 .y2 = y + 1,
                 .colour = kChartBlack});
  ops.push_back(
      {.kind = ChartOpKind::kLine, .x1 = x, .y1 = y - 1, .x2 = x, .y2 = y, .colour = kChartBlack});
}

void Draw_Shot_Marker(ChartOps& ops, int nb_shots, double x, double y) {
  if (nb_shots >= 20) return;
  const Point figure[] = {{x - 2, y + 2}, {x, y + 1},     {x - 1, y + 4},
                          {x, y + 2},     {x + 1, y + 3}, {x, y}};
  for (const Point& p : figure) {
    ops.push_back({.kind = ChartOpKind::kLineTo, .x1 = p.x, .y1 = p.y, .colour = kRed});
  }
}

namespace {

void arc(ChartOps& ops, double x0, double y0, double radius, double from, double to, int steps,
         ChartColour colour) {
  for (int i = 0; i <= steps; ++i) {
    const double a = (from + (to - from) * i / std::max(steps, 1)) * kDegrees;
    const double x = x0 + radius * std::sin(a);
    const double y = y0 - radius * std::cos(a);
    ops.push_back({.kind = i == 0 ? ChartOpKind::kPoint : ChartOpKind::kLineTo,
                   .x1 = x,
                   .y1 = y,
                   .colour = colour});
  }
}

}  // namespace

void Draw_Depth_Arc(ChartOps& ops, double x0, double y0, double radius, double half_angle,
                    ChartColour colour) {
  const int half = static_cast<int>(korvane::nearest(half_angle));
  arc(ops, x0, y0, radius, -half, half, std::max(0, 2 * half / 5), colour);
}

SectionPlan Plan_Seismic_Profile(const ProjectModel& model, const SectionInputs& inputs,
                                 InterpretationState& state) {
  SectionPlan plan;
  const double length = value_of(model.Line_Length);
  if (!(length > 0)) {
    plan.error = "Seismic profile Error ";
    return plan;
  }
  const HorizontalDistances horizontal = Horizontal_Distances(model);
  plan.geometry_message = Bad_Receivers_Message(horizontal.bad_receivers);
  const ShotRange range = Shots_Inside_Line(model);

  double max = inputs.elevations.max;
  const double min = inputs.elevations.min;
  plan.elevation_warning = std::abs(max - min) > 90;
  max = (korvane::whole_part(max / 10) + 1) * 10;
  const double factor = std::max(1.0, std::ceil((max - min) / kPictureHeight - 1e-9));
  plan.max = max;
  plan.min = min;
  plan.factor = factor;

  const auto x_of = [&](double distance) { return kLineStart + distance * kLineWidth / length; };
  const auto y_of = [&](double elevation) { return kPictureHeight - (max - elevation) / factor; };
  const auto shot_point = [&](int shot) {
    const std::optional<double> at =
        shot < static_cast<int>(horizontal.shot_x.size()) ? horizontal.shot_x[shot] : std::nullopt;
    return Point{x_of(at.value_or(shot_value(model.Shot_Position, shot))),
                 y_of(shot_value(model.Shot_Elevation, shot))};
  };
  const auto receiver_point = [&](int r) {
    const double at = r < static_cast<int>(horizontal.receiver_x.size())
                          ? horizontal.receiver_x[r]
                          : static_cast<double>(model.Receiver_Table(kDistance, r));
    return Point{x_of(at), y_of(model.Receiver_Table(kElevation, r))};
  };
  const bool abc = inputs.mode == "Profil2" || inputs.mode == "Profil3";
  const bool grm = inputs.mode == "Profil4" || inputs.mode == "Profil3";
  const std::string unit = inputs.metres ? "m" : "f";
  const std::string speed = inputs.metres ? "m/s" : "f/s";

  ChartOps& ops = plan.dromo1;
  const double h = inputs.hscroll;
  const double v = inputs.vscroll;
  ops.push_back({.kind = ChartOpKind::kClear});
  ops.push_back({.kind = ChartOpKind::kScale,
                 .x1 = h,
                 .y1 = kPictureHeight + v,
                 .x2 = kPictureWidth + h,
                 .y2 = v});
  ops.push_back({.kind = ChartOpKind::kFilledBox,
                 .x1 = 0,
                 .y1 = 0,
                 .x2 = kPictureWidth,
                 .y2 = kPictureHeight,
                 .colour = kChartWhite});
  ops.push_back({.kind = ChartOpKind::kBox,
                 .x1 = 0,
                 .y1 = 0,
                 .x2 = kPictureWidth,
                 .y2 = kPictureHeight,
                 .colour = kChartBlack});
  for (int y = 10; y <= 100; y += 10) {
    ops.push_back({.kind = ChartOpKind::kLine,
                   .x1 = 0,
                   .y1 = double(y),
                   .x2 = kPictureWidth,
                   .y2 = double(y),
                   .colour = kChartLightGrey});
  }

  ChartOps& scale = plan.echelle;
  scale.push_back({.kind = ChartOpKind::kClear});
  scale.push_back(
      {.kind = ChartOpKind::kScale, .x1 = 0, .y1 = kPictureHeight + v + 1, .x2 = 10, .y2 = v - 1});
  scale.push_back({.kind = ChartOpKind::kFontSize, .size = 8});
  for (int y = 90; y >= 10; y -= 10) {
    scale.push_back(
        {.kind = ChartOpKind::kPoint, .x1 = 1, .y1 = y + 1.0, .colour = kChartStripAnchor});
    scale.push_back(
        text_at(1, y + 1.0, korvane::format_pattern(max - (100 - y) * factor, "##00.0") + unit));
  }

  const bool has_shots = range.first >= 1 && range.last <= model.Nb_Shots &&
                         range.first <= range.last && model.Nb_Shots > 0;
  if (has_shots) {
    const Point first = shot_point(range.first);
    ops.push_back(text_at(0, first.y + 9, shot_label(range.first)));
    ops.push_back({.kind = ChartOpKind::kPoint, .x1 = first.x, .y1 = first.y, .colour = kGreen});
  }
  // The surface runs through the receivers and the inner shots between
  // them, in order along the line.
  std::optional<Point> last_point;
  if (has_shots) last_point = shot_point(range.first);
  const auto surface_to = [&](const Point& p) {
    if (last_point) {
      ops.push_back({.kind = ChartOpKind::kLine,
                     .x1 = last_point->x,
                     .y1 = last_point->y,
                     .x2 = p.x,
                     .y2 = p.y,
                     .colour = kGreen,
                     .width = 1});
    }
    last_point = p;
  };
  const int n = model.Nb_Geophones;
  for (int j = 1; j <= n; ++j) {
    const Point rj = receiver_point(j);
    surface_to(rj);
    Draw_Geophone_Marker(ops, rj.x, rj.y);
    if (abc) {
      for (const int row : {kBedrockDepth, kE1, kE2}) {
        const double d = model.Receiver_Table(row, j);
        if (d > 0) Draw_Depth_Arc(ops, rj.x, rj.y, d / factor, 30, kBlue);
      }
    }
    if (j < n && has_shots) {
      const Point next = receiver_point(j + 1);
      for (int s = 1; s <= model.Nb_Shots; ++s) {
        if (s == range.first || s == range.last) continue;
        const Point ps = shot_point(s);
        if (!(ps.x > rj.x && ps.x < next.x)) continue;
        surface_to(ps);
        ops.push_back(text_at(ps.x, ps.y + 9, shot_label(s)));
      }
    }
  }
  if (has_shots) {
    const Point last = shot_point(range.last);
    surface_to(last);
    ops.push_back(text_at(190, last.y + 9, shot_label(range.last)));

    for (int shot = range.first; shot <= range.last; ++shot) {
      const Point p = shot_point(shot);
      ops.push_back({.kind = ChartOpKind::kPoint, .x1 = p.x, .y1 = p.y, .colour = kGreen});
      Draw_Shot_Marker(ops, model.Nb_Shots, p.x, p.y);
      double depth = 0;
      const double column = shot == range.last ? p.x - 15 : p.x + 2;
      for (int layer = 1; layer <= 4; ++layer) {
        const OptionalNumber thickness = model.Shot_Thickness(shot, layer);
        if (!thickness || *thickness == 0) break;
        depth += *thickness;
        const double drawn = depth / factor;
        if (drawn > 0) {
          Draw_Depth_Arc(ops, p.x, p.y, 0.2, 30, kRed);
          Draw_Depth_Arc(ops, p.x, p.y, drawn, 30, kRed);
        }
        Shot_Layer_Velocities(model, shot, state);
        const double below = Layer_Velocity(state, layer + 1);
        if (layer == 1) {
          ops.push_back(
              text_at(column, p.y + 5, korvane::number_text(korvane::nearest(state.V1)) + speed));
        }
        const double label = korvane::whole_part(below);
        if (label > 0) {
          ops.push_back(text_at(column, p.y - drawn, korvane::number_text(label) + speed));
        }
        ops.push_back({.kind = ChartOpKind::kMoveTo, .x1 = p.x, .y1 = p.y});
      }
    }
  }
  if (grm) {
    for (int j = 1; j <= n; ++j) {
      const double d = value_of(model.GRM_Table(grm_row::kBedrockDepth, j));
      if (!(d / factor > 0)) continue;
      const Point rj = receiver_point(j);
      arc(ops, rj.x, rj.y, d / factor, -kGrmHalfAngle, kGrmHalfAngle, kGrmArcSteps, kDarkRed);
    }
  }
  return plan;
}

}  // namespace kv16
