#include "kv16/traveltime/shot_curve.h"

#include <cmath>
#include <cstdlib>

#include "kv16/traveltime/chart_scales.h"
#include "kv16/traveltime/curve_colours.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

double pick_of(const ProjectModel& model, int shot, int receiver) {
  return model.Picks.contains(shot, receiver) ? static_cast<double>(model.Picks(shot, receiver))
                                              : 0.0;
}

// The earlier receiver that the segment ending at `receiver` starts from:
// the nearest picked one within three, else the fourth back; the search
// stops at entry 0 (never filled) at the start of the line.
int segment_start(const ProjectModel& model, int shot, int receiver) {
  int k = 1;
  for (; k <= 3; ++k) {
    if (receiver - k < 1 || pick_of(model, shot, receiver - k) > 0) break;
  }
  return receiver - k;
}

// A velocity colour, or the colour as it was when the velocity cannot be
// computed (a division by zero).
void colour_by(double velocity, const VelocityClasses& classes, ChartColour& colour) {
  if (!std::isfinite(velocity)) return;
  if (const std::optional<ChartColour> c = Velocity_Color(velocity, classes)) colour = *c;
}

// Records the steps and follows the pen as the canvas will.
class CurvePen {
 public:
  explicit CurvePen(ChartOps& ops) : ops_(ops) {}

  double x() const { return x_; }
  double y() const { return y_; }

  void move_to(double x, double y) {
    ops_.push_back({.kind = ChartOpKind::kMoveTo, .x1 = x, .y1 = y});
    at(x, y);
  }
  void point(double x, double y, std::optional<ChartColour> colour) {
    ops_.push_back({.kind = ChartOpKind::kPoint, .x1 = x, .y1 = y, .colour = colour});
    at(x, y);
  }
  void line_to(double x, double y, ChartColour colour) {
    ops_.push_back({.kind = ChartOpKind::kLineTo, .x1 = x, .y1 = y, .colour = colour});
    at(x, y);
  }
  void line(double x1, double y1, double x2, double y2, ChartColour colour) {
    ops_.push_back(
        {.kind = ChartOpKind::kLine, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .colour = colour});
    at(x2, y2);
  }
  void circle(double x, double y, double radius, ChartColour colour) {
    ops_.push_back(
        {.kind = ChartOpKind::kCircle, .x1 = x, .y1 = y, .colour = colour, .size = radius});
    at(x, y);
  }
  void font_size(double points) {
    ops_.push_back({.kind = ChartOpKind::kFontSize, .size = points});
  }
  // A white point, then the shot number at it.
  void label(double x, double y, int shot, bool write_number) {
    point(x, y, kChartWhite);
    if (write_number) {
      ops_.push_back(
          {.kind = ChartOpKind::kText, .x1 = x, .y1 = y, .text = korvane::number_text(shot)});
    }
  }

 private:
  void at(double x, double y) {
    x_ = x;
    y_ = y;
  }

  ChartOps& ops_;
  double x_ = 0;
  double y_ = 0;
};

}  // namespace

double Segment_Velocity(const ProjectModel& model, int shot, int receiver) {
  const int start = segment_start(model, shot, receiver);
  const double dx = std::fabs(distance_of(model, receiver) - distance_of(model, start));
  const double dt = std::fabs(pick_of(model, shot, receiver) - pick_of(model, shot, start));
  return dt > 0 ? 1000 * dx / dt : 10000;
}

ChartOps Plan_Shot_Curve(const ProjectModel& model, const ShotCurveOptions& options,
                         ShotCurveState& state) {
  ChartOps ops;
  CurvePen pen(ops);
  const int s = options.shot;
  const int nb = model.Nb_Geophones;
  const double factor = options.time_factor == 0 ? 1 : options.time_factor;
  const double shift = options.shift;
  const double length = options.line_length;
  const double radius = 0.2 / (options.zoom_distance == 0 ? 1 : options.zoom_distance);
  const bool by_velocity = options.color_by_velocity && options.classes != nullptr;
  const double shot_position = shot_position_or_zero(model, s);
  ChartColour& c = state.colour;

  double sum = 0;
  bool labelled = false;
  double sx = 0;
  double x1 = 0;
  double x2 = 0;
  double dx = 0;
  pen.point(0, 0, std::nullopt);
  for (int r = 1; r <= nb; ++r) {
    if (shot_position == 0) {
      sx = 0;
    } else if (length != 0) {
      sx = shot_position * 96 / length;
    }
    if (const std::optional<double> x = Receiver_Position(model, r)) x1 = *x;
    if (r < nb) {
      if (const std::optional<double> x = Receiver_Position(model, r + 1)) x2 = *x;
    }
    const double pick = pick_of(model, s, r);
    const double t = pick / factor;
    double y = t - shift;
    if (shift > 0 && t != 0 && y < 0) y = 0.5;
    if (shift != 0 && t == 0) continue;

    if (by_velocity && r >= 2) {
      const int start = segment_start(model, s, r);
      dx = std::fabs(distance_of(model, r) - distance_of(model, start));
      if (state.hold_curve_color) {
        state.hold_curve_color = false;
      } else {
        colour_by(Segment_Velocity(model, s, r), *options.classes, c);
      }
    }

    if (y > 0 && sum == 0 && shot_position != 0 && r >= 2) {
      pen.move_to(x1, y);
      sum += y;
      continue;
    }
    sum += y;
    if (y <= 0) continue;

    if (shot_position == 0 && r == 1) {
      if (by_velocity)
        colour_by(std::fabs(distance_of(model, 1) / pick * 1000), *options.classes, c);
      pen.move_to(0, 0);
      pen.line_to(x1, y, c);
      pen.circle(x1, y, radius, c);
      pen.font_size(kShotLabelFontSize);
      pen.label(0, 4, s, true);
      labelled = true;
      pen.move_to(x1, y);
      continue;
    }
    if (shot_position == length && r == nb) {
      pen.line_to(x1, y, c);
      pen.circle(x1, y, radius, c);
      if (by_velocity) {
        colour_by(std::fabs((length - distance_of(model, r)) * 1000 / pick), *options.classes, c);
      }
      pen.line(x1, y, 96, 0, c);
      pen.point(96, 0, c);
      continue;
    }
    if (r == 1) {
      pen.move_to(x1, y);
      pen.circle(x1, y, radius, c);
      if (!(distance_of(model, 2) > shot_position)) continue;
    }
    if (x1 < sx && sx <= x2 && shot_position != 0 && shot_position != length) {
      pen.line_to(x1, y, c);
      pen.circle(x1, y, radius, c);
      if (by_velocity) {
        colour_by(std::fabs(dx / (pick + pick_of(model, s, r - 1)) * 1000), *options.classes, c);
        state.hold_curve_color = true;
      }
      pen.line_to(sx, 0, c);
      pen.line(sx, 100, sx, 0, c);
      pen.font_size(kShotLabelFontSize);
      pen.label(x1 - 1, 4, s, true);
      labelled = true;
      pen.point(sx, 0, c);
      continue;
    }
    pen.line_to(x1, y, c);
    pen.circle(x1, y, radius, c);
  }

  if (!labelled && s != state.last_labelled_shot) {
    pen.label(pen.x() - 1.5, pen.y() + 4, s, options.mode_is_dromo);
    state.last_labelled_shot = static_cast<int16_t>(s);
  }
  return ops;
}

ChartOps Plan_Display_Shot_Curve(const ProjectModel& model, DisplayState& display,
                                 const Settings& settings, int shot, ChartColour& colour,
                                 double shift, double time_factor, double line_length) {
  ShotCurveState state{.colour = colour,
                       .hold_curve_color = display.Hold_Curve_Color,
                       .last_labelled_shot = display.Last_Labelled_Shot};
  const ShotCurveOptions options{.shot = shot,
                                 .shift = shift,
                                 .time_factor = time_factor,
                                 .line_length = line_length,
                                 .zoom_distance = display.Zoom_Distance,
                                 .color_by_velocity = settings.Color_By_Velocity,
                                 .mode_is_dromo = display.Mode_Affichage == "DROMO",
                                 .classes = &settings.velocity_classes};
  ChartOps ops = Plan_Shot_Curve(model, options, state);
  colour = state.colour;
  display.Hold_Curve_Color = state.hold_curve_color;
  display.Last_Labelled_Shot = state.last_labelled_shot;
  return ops;
}

}  // namespace kv16
