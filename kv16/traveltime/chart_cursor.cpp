#include "kv16/traveltime/chart_cursor.h"

#include <cmath>
#include <limits>

#include "kv16/traveltime/chart_scales.h"
#include "shared/numbers.h"

namespace kv16 {

int16_t Clamp_Int16(double value) {
  if (!(value >= -32768.0)) return value > 0 ? int16_t{32767} : int16_t{-32768};
  if (value > 32767.0) return 32767;
  return static_cast<int16_t>(value);
}

namespace {

std::string unit_velocity_suffix(std::string_view length_unit) {
  return length_unit == "meters" ? " m/s" : " f/s";
}

ChartOp line_op(double x1, double y1, double x2, double y2, ChartColour colour, ChartLayer layer,
                double width) {
  return {.kind = ChartOpKind::kLine,
          .x1 = x1,
          .y1 = y1,
          .x2 = x2,
          .y2 = y2,
          .colour = colour,
          .layer = layer,
          .width = width};
}

// The rubber line from the press to the cursor, on the transient layer.
void rubber_line(ChartOps& ops, const DisplayState& display, double x, double y,
                 std::optional<ChartColour> colour, int16_t width) {
  ops.push_back({.kind = ChartOpKind::kClearTransient});
  ChartOp line = line_op(display.Mouse_Down_X, display.Mouse_Down_Y, x, y, 0,
                         ChartLayer::kTransient, width > 0 ? width : 1);
  line.colour = colour;
  ops.push_back(line);
}

}  // namespace

double Mouse_Time_Factor_Of(const ProjectModel& model) {
  return Time_Factor_For(Max_Pick_Time_Of(model));
}

double Cursor_Distance_At(double line_length, double x, bool limited) {
  double distance = korvane::whole_part(100.0 * line_length * x / 96.0) / 100.0;
  if (!std::isfinite(distance)) distance = 0;
  if (limited) {
    if (distance < 0) distance = 0;
    if (distance > line_length) distance = line_length;
  }
  return distance;
}

int16_t Cursor_Time_At(double time_factor, double y) {
  int16_t time = Clamp_Int16(korvane::whole_part(time_factor * y));
  if (time < 0) time = 0;
  if (time_factor * 100.0 < time) time = Clamp_Int16(korvane::nearest(time_factor * 100.0));
  return time;
}

int16_t Receiver_At(const ProjectModel& model, double x) {
  int16_t best = 0;
  double best_gap = std::numeric_limits<double>::infinity();
  for (int receiver = 1; receiver <= model.Nb_Geophones; ++receiver) {
    const std::optional<double> position = Receiver_Position(model, receiver);
    if (!position || !std::isfinite(*position)) continue;
    const double gap = std::fabs(*position - x);
    // Two positions as far from x within rounding count as a tie, which the
    // lower number (found first) keeps.
    if (best == 0 || gap < best_gap - 1e-9 * std::max(1.0, best_gap)) {
      best = static_cast<int16_t>(receiver);
      best_gap = gap;
    }
  }
  return best;
}

std::string Readout_Time_Text(double time_factor, double y) {
  return korvane::number_text(korvane::whole_part(10.0 * time_factor * y) / 10.0) + " ms";
}

std::string Chart_Readout(std::string_view mode, int16_t dromo_state, std::string_view length_unit,
                          const SectionReadout& section, double distance, int16_t time_ms,
                          int16_t station, std::string_view time_text) {
  const auto elevation = [&](double exaggeration) -> std::string {
    if (section.section_scale == 0) return {};
    const double e = korvane::nearest(section.profile_elevation_max -
                                      (100.0 - time_ms) * section.section_z_factor *
                                          exaggeration / section.section_scale);
    if (!std::isfinite(e)) return {};
    return " Elevation= " + korvane::number_text(e) + " " + std::string(length_unit);
  };
  if (mode.starts_with("Prof")) return elevation(1);
  if (dromo_state == 1) {
    return " Coord= " + korvane::number_text(distance) + " " + std::string(length_unit) +
           std::string(time_text) + " Geo=" + korvane::number_text(station);
  }
  if (mode == "ABC") return elevation(4);
  return {};
}

std::string Velocity_Text(double velocity, std::string_view length_unit) {
  return "Velocity= " + korvane::number_text(velocity) + unit_velocity_suffix(length_unit);
}

std::optional<int16_t> Line_Velocity(double d1, double t1, double d2, double t2) {
  const double dt = std::fabs(t1 - t2) / 1000.0;
  if (dt == 0) return std::nullopt;
  const double v = korvane::whole_part(std::fabs(d1 - d2) / dt);
  if (!(v >= -32768.0 && v <= 32767.0)) return std::nullopt;
  return static_cast<int16_t>(v);
}

TwoPointPreview Two_Point_Preview(double d1, double t1, double d2, double t2,
                                  double shot_position) {
  TwoPointPreview preview;
  if (const std::optional<int16_t> v = Line_Velocity(d1, t1, d2, t2)) {
    preview.velocity = korvane::format_pattern(*v, "##000");
  }
  if (d1 != d2) {
    const double m = (t1 - t2) / (d1 - d2) + 0.0001;
    const double b = t1 - d1 * m;
    const double p = shot_position + 0.0001;
    const double intercept = b + p * m;
    if (std::isfinite(intercept)) preview.intercept = korvane::format_pattern(intercept, "##00.0");
  }
  return preview;
}

RulerSize Ruler_Size(int hscroll, double zoom_distance, double line_length, double time_factor,
                     std::string_view velocity_left, std::string_view velocity_right) {
  RulerSize ruler;
  if (zoom_distance == 0) zoom_distance = 1;
  ruler.quarter = (korvane::nearest(hscroll + 96.0 / zoom_distance) - hscroll) * 0.25;
  ruler.distance = line_length / 96.0 * ruler.quarter;
  const auto rise = [&](std::string_view text) {
    const double v = korvane::leading_number(text);
    if (v == 0 || time_factor == 0) return 0.0;
    const double r = 1000.0 * ruler.distance / v / time_factor;
    return std::isfinite(r) ? r : 0.0;
  };
  ruler.rise_left = rise(velocity_left);
  ruler.rise_right = rise(velocity_right);
  return ruler;
}

ChartOps Ruler_Lines(const RulerSize& ruler, double x, double y) {
  return {
      line_op(x, y, x - ruler.quarter, y + ruler.rise_left, kChartLightCyan, ChartLayer::kXor, 0),
      line_op(x, y, x + ruler.quarter, y + ruler.rise_right, kChartLightCyan, ChartLayer::kXor, 0),
      line_op(x, y, x, y + ruler.rise_right, kChartWhite, ChartLayer::kXor, 0),
  };
}

ChartMoveOutcome Plan_Chart_Move(const ProjectModel& model, DisplayState& display,
                                 const ChartMoveInputs& in) {
  ChartMoveOutcome out;
  if (display.Pick_Selected != 0) {
    out.ignored = true;
    return out;
  }
  if (display.Mode_Affichage == "quick" && display.Quick_Drag >= 1) {
    out.ignored = true;
    out.quick_drag = true;
    return out;
  }
  const double x = in.x;
  const double y = in.y;
  const double factor = Mouse_Time_Factor_Of(model);
  const double line_length = value_of(model.Line_Length);
  display.Mouse_Time_Factor = factor;
  display.Cursor_Time = Clamp_Int16(korvane::nearest(factor * y));
  const std::string time_text = Readout_Time_Text(factor, y);

  if (display.Velocity_Ruler_On == 1) {
    if (x == 0 && y == 0) return out;
    display.Cursor_Distance = Cursor_Distance_At(line_length, x, false);
    out.readout = " Coord= " + korvane::number_text(display.Cursor_Distance) + " " +
                  std::string(in.length_unit) + time_text;
    const RulerSize ruler = Ruler_Size(display.HScroll_Value, display.Zoom_Distance, line_length,
                                       factor, in.ruler_left, in.ruler_right);
    const bool drawn_before = display.Ruler_Last_X != 0 || display.Ruler_Last_Y != 0;
    const ChartOps old_lines = Ruler_Lines(ruler, display.Ruler_Last_X, display.Ruler_Last_Y);
    const ChartOps new_lines = Ruler_Lines(ruler, x, y);
    for (std::size_t i = 0; i < new_lines.size(); ++i) {
      if (drawn_before) out.ops.push_back(old_lines[i]);
      out.ops.push_back(new_lines[i]);
    }
    display.Ruler_Last_X = x;
    display.Ruler_Last_Y = y;
    return out;
  }

  display.Cursor_Distance = Cursor_Distance_At(line_length, x, true);
  display.Cursor_Station = Receiver_At(model, x);
  display.Cursor_Time = Cursor_Time_At(factor, y);
  out.readout = Chart_Readout(display.Mode_Affichage, display.Dromo_State, in.length_unit,
                              in.section, display.Cursor_Distance, display.Cursor_Time,
                              display.Cursor_Station, time_text);

  const bool line_in_progress = display.Mouse_Down_X >= 1 && display.Mouse_Down_Y >= 1;
  const std::string& mode = display.Mode_Affichage;
  const auto velocity_line = [&] {
    rubber_line(out.ops, display, x, y, in.velocity_line_colour, in.line_width);
    out.show_text1 = true;
    const std::optional<int16_t> v = Line_Velocity(display.Line_X1, display.Line_Y1,
                                                   display.Cursor_Distance, display.Cursor_Time);
    out.text1 = v ? Velocity_Text(*v, in.length_unit) : std::string();
  };
  if (mode == "Vitesse2" && line_in_progress) {
    out.cross_cursor = true;
    velocity_line();
    // A shot the model does not hold leaves the intercept box as it is.
    const bool shot_known = in.two_point_shot >= 0 &&
                            in.two_point_shot < static_cast<int>(model.Shot_Position.size());
    const double position = shot_known ? value_of(model.Shot_Position[in.two_point_shot]) : 0;
    const TwoPointPreview preview = Two_Point_Preview(
        display.Line_X1, display.Line_Y1, display.Cursor_Distance, display.Cursor_Time, position);
    out.two_point_velocity = preview.velocity;
    if (shot_known) out.two_point_intercept = preview.intercept;
  } else if (mode == "DROMO" && display.Line_Armed && line_in_progress) {
    velocity_line();
  } else if (mode == "Calcul" && display.Mouse_Down_X != 0 && display.Mouse_Down_Y != 0 &&
             in.depth_shot != 0) {
    rubber_line(out.ops, display, x, y, std::nullopt, in.line_width);
    out.text1 = std::string();
  }
  return out;
}

ChartKey Chart_Key_Of(int qt_key, bool keypad) {
  switch (qt_key) {
    case 0x2b:  // Qt::Key_Plus
      return keypad ? ChartKey::kMagnify : ChartKey::kNone;
    case 0x2d:  // Qt::Key_Minus
      return keypad ? ChartKey::kReduce : ChartKey::kNone;
    case 0x01000016:  // Qt::Key_PageUp
      return ChartKey::kPageUp;
    case 0x01000017:  // Qt::Key_PageDown
      return ChartKey::kPageDown;
    case 0x01000012:  // Qt::Key_Left
      return ChartKey::kLeft;
    case 0x01000013:  // Qt::Key_Up
      return ChartKey::kUp;
    case 0x01000014:  // Qt::Key_Right
      return ChartKey::kRight;
    case 0x01000015:  // Qt::Key_Down
      return ChartKey::kDown;
    default:
      return ChartKey::kNone;
  }
}

ChartKeyOutcome Apply_Chart_Key(const ProjectModel& model, DisplayState& d, ChartKey key,
                                std::string_view length_unit, int16_t line_width) {
  ChartKeyOutcome out;
  if (d.Mode_Affichage != "DROMO" && d.Mode_Affichage != "Vitesse2") return out;
  const double width = line_width > 0 ? line_width : 1;
  const auto adjusted_line = [&] {
    return line_op(d.Mouse_Down_X + d.Line_Offset_X, d.Mouse_Down_Y + d.Line_Offset_Y,
                   d.Line_X2 + d.Line_Offset_X, d.Line_Y2 + d.Line_Offset_Y, kChartYellow,
                   ChartLayer::kXor, width);
  };
  out.ops.push_back(adjusted_line());
  if (key == ChartKey::kMagnify) d.Dromo_Magnify *= 2;
  if (key == ChartKey::kReduce) d.Dromo_Magnify /= 2;
  if (d.Dromo_Magnify < 2) d.Dromo_Magnify = 1;
  switch (key) {
    case ChartKey::kPageDown:
      d.Line_Y2 = Clamp_Int16(korvane::nearest(d.Line_Y2 - d.Dromo_Magnify));
      break;
    case ChartKey::kPageUp:
      d.Line_Y2 = Clamp_Int16(korvane::nearest(d.Line_Y2 + d.Dromo_Magnify));
      break;
    case ChartKey::kDown:
      d.Line_Offset_Y -= 0.5 * d.Dromo_Magnify;
      break;
    case ChartKey::kUp:
      d.Line_Offset_Y += 0.5 * d.Dromo_Magnify;
      break;
    case ChartKey::kLeft:
      d.Line_Offset_X -= 0.5 * d.Dromo_Magnify;
      break;
    case ChartKey::kRight:
      d.Line_Offset_X += 0.5 * d.Dromo_Magnify;
      break;
    default:
      break;
  }
  const double line_length = value_of(model.Line_Length);
  const double span_d = line_length * (d.Mouse_Down_X - d.Line_X2) / 96.0;
  const double span_t = d.Time_Factor * (d.Mouse_Down_Y - d.Line_Y2);
  if (const std::optional<int16_t> v =
          korvane::to_int16(1000.0 * std::fabs(span_d) / (std::fabs(span_t) + 0.00000001))) {
    out.text1 = Velocity_Text(*v, length_unit);
  }
  out.ops.push_back(adjusted_line());
  return out;
}

}  // namespace kv16
