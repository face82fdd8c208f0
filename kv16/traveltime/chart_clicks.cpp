#include "kv16/traveltime/chart_clicks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "shared/numbers.h"

namespace kv16 {

namespace {

// A parsed field code: its kind ('V', 'I' for IT, 'C' for CD), layer or
// refractor number and side ('A' or 'B').
struct FieldCode {
  char kind = 0;
  int number = 0;
  char side = 0;
};

std::optional<FieldCode> parse_field_code(std::string_view code) {
  FieldCode parsed;
  if (code.starts_with("IT")) {
    parsed.kind = 'I';
    code.remove_prefix(2);
  } else if (code.starts_with("CD")) {
    parsed.kind = 'C';
    code.remove_prefix(2);
  } else if (code.starts_with("V")) {
    parsed.kind = 'V';
    code.remove_prefix(1);
  } else {
    return std::nullopt;
  }
  if (code.size() != 2 || code[0] < '1' || code[0] > '9') return std::nullopt;
  if (code[1] != 'A' && code[1] != 'B') return std::nullopt;
  parsed.number = code[0] - '0';
  parsed.side = code[1];
  const int most = parsed.kind == 'V' ? 5 : 4;
  if (parsed.number > most) return std::nullopt;
  return parsed;
}

std::string field_code(char kind, int number, char side) {
  const std::string prefix = kind == 'V' ? "V" : kind == 'I' ? "IT" : "CD";
  return prefix + static_cast<char>('0' + number) + side;
}

// A shot's position where it is a number; none for an infinite or NaN one.
std::optional<double> finite_shot_position(const ProjectModel& model, int shot) {
  const std::optional<double> position = shot_position(model, shot);
  if (!position || !std::isfinite(*position)) return std::nullopt;
  return position;
}

std::string elevation_text(const SectionReadout& section, int16_t time_ms, double exaggeration,
                           std::string_view length_unit) {
  if (section.section_scale == 0) return {};
  const double e = korvane::nearest(section.profile_elevation_max -
                                    (100.0 - time_ms) * section.section_z_factor * exaggeration /
                                        section.section_scale);
  if (!std::isfinite(e)) return {};
  return " Elevation= " + korvane::number_text(e) + " " + std::string(length_unit);
}

void write(ChartClickOutcome& out, ChartWindow window, std::string control, std::string text) {
  out.writes.push_back({window, std::move(control), std::move(text)});
}

void write_depth_field(ChartClickOutcome& out, const std::string& code, std::string text) {
  const std::string control = Depth_Field_Control(code);
  if (!control.empty()) write(out, ChartWindow::kFcalcul, control, std::move(text));
}

// The depth window's press: an intercept time or a critical distance taken
// at the click into the field Pick_Target names.
void depth_press(const ProjectModel& model, DisplayState& display,
                 const InterpretationState& interpretation, const ChartClickInputs& in,
                 ChartClickOutcome& out) {
  if (!in.depth_shot || *in.depth_shot == 0 || !std::isfinite(*in.depth_shot)) return;
  const std::optional<FieldCode> code = parse_field_code(interpretation.Pick_Target);
  const int16_t time = Clamp_Int16(korvane::whole_part(display.Mouse_Time_Factor * in.y));
  display.Cursor_Time = time;
  if (code && code->kind == 'I') {
    write_depth_field(out, interpretation.Pick_Target, korvane::number_text(time));
  }
  const double line_length = value_of(model.Line_Length);
  const int shot = static_cast<int>(korvane::nearest(*in.depth_shot));
  if (const std::optional<double> position = finite_shot_position(model, shot)) {
    const double offset = std::fabs(korvane::whole_part(line_length * in.x / 96.0) - *position);
    if (std::isfinite(offset)) {
      display.Cursor_Distance = offset;
      if (code && code->kind == 'C') {
        write_depth_field(out, interpretation.Pick_Target, korvane::number_text(offset));
      }
    }
  }
  if (code && (code->kind == 'I' || code->kind == 'C')) display.Mouse_Down_X = 0;
  out.shown.push_back(ChartWindow::kFcalcul);
}

// The intercept time at `shot_position` of the line drawn from the press to
// the release, from both ends as the mouse gave them (not the whole length
// units and ms of Line_X1 / Line_Y1, whose rounding moves the intercept by a
// ms or more), cut to 0.1 ms as the segment fit cuts its own; 0 when
// negative. Equal distances, or a flat line, take the slope 0.0001 ms per
// length unit.
double drawn_line_intercept(const ProjectModel& model, const DisplayState& display,
                            const ChartClickInputs& in, double shot_position) {
  const double line_length = value_of(model.Line_Length);
  const auto distance_at = [line_length](double x) {
    return std::clamp(line_length * x / 96.0, std::min(0.0, line_length),
                      std::max(0.0, line_length));
  };
  const double d1 = distance_at(display.Drag_X1);
  const double d2 = distance_at(in.x);
  const double t1 = display.Mouse_Time_Factor * display.Drag_X2;
  const double t2 = display.Mouse_Time_Factor * in.y;
  const double position = shot_position == 0 ? 0.0001 : shot_position;
  double slope = 0.0001;
  if (d1 != d2) {
    slope = (t1 - t2) / (d1 - d2);
    if (slope == 0 || !std::isfinite(slope)) slope = 0.0001;
  }
  const double time = t1 - d1 * slope + position * slope;
  if (!std::isfinite(10.0 * time)) return 0;
  // Cut to tenths forgiving a millionth of the value, so that a time
  // computed a hair below its tenth keeps it.
  const double intercept = korvane::cut_down(time, 10);
  return intercept < 0 ? 0 : intercept;
}

// The depth window's release after a line drawn along a segment: the
// segment's velocity and the line's intercept time at the shot. False when
// the release ends here (no reset of the line).
bool depth_release(const ProjectModel& model, DisplayState& display,
                   InterpretationState& interpretation, const ChartClickInputs& in,
                   const SegmentFit& fit, ChartClickOutcome& out) {
  const std::string& target = interpretation.Pick_Target;
  if (target.starts_with("IT") || target.starts_with("CD")) return false;
  if (!in.depth_shot) return false;  // the depth window is not open
  display.Line_Armed = false;
  out.chart_line_width = in.line_width;
  display.Line_X2 = Clamp_Int16(korvane::nearest(in.x));
  display.Line_Y2 = Clamp_Int16(korvane::nearest(in.y));
  if (display.Line_X2 == display.Mouse_Down_X) return false;

  int16_t first = Receiver_At(model, display.Mouse_Down_X);
  int16_t last = Receiver_At(model, display.Line_X2);
  if (std::isfinite(*in.depth_shot)) {
    const double shot = korvane::nearest(*in.depth_shot);
    if (shot >= -32768.0 && shot <= 32767.0) display.Current_Shot = static_cast<int16_t>(shot);
  }
  std::optional<double> velocity;
  if (fit) velocity = fit(display.Current_Shot, first, last);

  const std::optional<double> raw_position = finite_shot_position(model, display.Current_Shot);
  const double intercept = drawn_line_intercept(model, display, in, raw_position.value_or(0));

  if (const std::optional<FieldCode> code = parse_field_code(target); code && code->kind == 'V') {
    const double line_length = value_of(model.Line_Length);
    const bool end_shot = raw_position && (*raw_position == 0 || *raw_position == line_length);
    std::vector<char> sides{code->side};
    if (end_shot) sides.push_back(code->side == 'A' ? 'B' : 'A');
    for (const char side : sides) {
      if (velocity && std::isfinite(*velocity)) {
        write_depth_field(out, field_code('V', code->number, side),
                          korvane::number_text(*velocity));
      }
      if (code->number >= 2) {
        write_depth_field(out, field_code('I', code->number - 1, side),
                          korvane::plain_text(intercept));
      }
    }
  }
  interpretation.Pick_Target.clear();
  out.shown.push_back(ChartWindow::kFcalcul);
  return true;
}

// The two-point window's release: the line stays drawn, its velocity and
// intercept time go into the window. False when the release ends here.
bool two_point_release(const ProjectModel& model, DisplayState& display, const ChartClickInputs& in,
                       double d, int16_t t, ChartClickOutcome& out) {
  display.Line_X2 = Clamp_Int16(korvane::nearest(in.x));
  display.Line_Y2 = Clamp_Int16(korvane::nearest(in.y));
  display.Line_Armed = false;
  if (display.Line_X2 == display.Mouse_Down_X) return false;
  if (display.Mouse_Down_X == 0 && display.Mouse_Down_Y == 0) return false;
  out.ops.push_back({.kind = ChartOpKind::kClearTransient});
  out.ops.push_back({.kind = ChartOpKind::kLine,
                     .x1 = display.Mouse_Down_X,
                     .y1 = display.Mouse_Down_Y,
                     .x2 = static_cast<double>(display.Line_X2),
                     .y2 = static_cast<double>(display.Line_Y2),
                     .colour = in.velocity_line_colour,
                     .width = in.line_width > 0 ? static_cast<double>(in.line_width) : 1.0});
  // Both ends in length units and whole ms, kept for the window's save.
  display.Line_End_Distance = d;
  display.Line_End_Time = t;
  const std::optional<double> position =
      in.two_point_shot ? finite_shot_position(model, *in.two_point_shot) : std::nullopt;
  const TwoPointPreview result =
      Two_Point_Preview(display.Line_X1, display.Line_Y1, d, t, position.value_or(0));
  write(out, ChartWindow::kSpeedF3, "Text2", result.velocity);
  if (position) write(out, ChartWindow::kSpeedF3, "Text4", result.intercept);
  return true;
}

}  // namespace

std::string Depth_Field_Control(std::string_view code) {
  static constexpr std::array<int, 5> kVelocityA{2, 3, 4, 5, 6};
  static constexpr std::array<int, 5> kVelocityB{7, 8, 9, 10, 11};
  static constexpr std::array<int, 4> kInterceptA{31, 37, 39, 41};
  static constexpr std::array<int, 4> kInterceptB{36, 38, 40, 42};
  static constexpr std::array<int, 4> kDistanceA{44, 46, 48, 50};
  static constexpr std::array<int, 4> kDistanceB{45, 47, 49, 51};
  const std::optional<FieldCode> parsed = parse_field_code(code);
  if (!parsed) return {};
  const auto index = static_cast<std::size_t>(parsed->number - 1);
  const bool a = parsed->side == 'A';
  int control = 0;
  switch (parsed->kind) {
    case 'V':
      control = a ? kVelocityA[index] : kVelocityB[index];
      break;
    case 'I':
      control = a ? kInterceptA[index] : kInterceptB[index];
      break;
    default:
      control = a ? kDistanceA[index] : kDistanceB[index];
      break;
  }
  return "Text" + std::to_string(control);
}

ChartClickOutcome Plan_Chart_Press(const ProjectModel& model, DisplayState& display,
                                   InterpretationState& interpretation,
                                   const ChartClickInputs& in) {
  ChartClickOutcome out;
  const std::string& mode = display.Mode_Affichage;
  display.Drag_X1 = in.x;
  display.Drag_X2 = in.y;
  if (mode == "quick") {
    out.to_quick = true;
    return out;
  }
  double factor = Mouse_Time_Factor_Of(model);
  display.Mouse_Time_Factor = factor;
  // A line may start here, from where the cursor last moved.
  display.Line_X1 = Clamp_Int16(korvane::nearest(display.Cursor_Distance));
  display.Line_Y1 = display.Cursor_Time;
  display.Mouse_Down_X = korvane::nearest(in.x);
  display.Mouse_Down_Y = korvane::nearest(in.y);
  display.Line_Offset_X = 0;
  display.Line_Offset_Y = 0;
  display.Dromo_Magnify = 1;

  if (mode == "Velocity") {
    const int16_t station = Receiver_At(model, in.x);
    display.Cursor_Station = station;
    if (station != 0) {
      if (interpretation.Pick_Target == "CD1A") {
        write(out, ChartWindow::kSpeedF2, "Combo3", korvane::number_text(station));
      } else if (interpretation.Pick_Target == "CD2A") {
        write(out, ChartWindow::kSpeedF2, "Combo4", korvane::number_text(station));
      }
    }
    out.shown.push_back(ChartWindow::kSpeedF2);
  }
  if (mode == "Calcul") {
    depth_press(model, display, interpretation, in, out);
    return out;
  }

  const bool section_mode = mode.starts_with("Prof");
  if (section_mode) {
    factor = display.Time_Factor;
    out.hide_text1 = true;
  } else if (mode == "ABC" || mode == "Fantom") {
    factor = display.Time_Factor;
  } else if (mode == "DROMO") {
    display.Line_Armed = true;
  }
  display.Mouse_Time_Factor = factor;
  const double line_length = value_of(model.Line_Length);
  display.Cursor_Distance = Cursor_Distance_At(line_length, in.x, true);
  display.Cursor_Station = Receiver_At(model, in.x);
  display.Cursor_Time = Cursor_Time_At(factor, in.y);

  const bool left = in.button == ChartButton::kLeft;
  if (mode == "Vitesse2" && left) {
    out.cross_cursor = true;
    display.Line_X1 = Clamp_Int16(korvane::nearest(display.Cursor_Distance));
    display.Line_Y1 = display.Cursor_Time;
    display.Mouse_Down_X = korvane::nearest(in.x);
    display.Mouse_Down_Y = korvane::nearest(in.y);
    display.Line_Armed = true;
    out.shown.push_back(ChartWindow::kSpeedF3);
  }

  const auto coordinates = [&] {
    return " Coord= " + korvane::number_text(display.Cursor_Distance) + " " +
           std::string(in.length_unit) + korvane::number_text(display.Cursor_Time) + "ms";
  };
  std::string readout;
  if (mode == "ABC") {
    if (left) readout = elevation_text(in.section, display.Cursor_Time, 4, in.length_unit);
  } else if (left && display.Dromo_State == 1) {
    readout = coordinates();
  }
  if (section_mode) {
    if (left) readout = elevation_text(in.section, display.Cursor_Time, 1, in.length_unit);
  } else if (left && display.Dromo_State == 1) {
    readout = coordinates();
  }
  out.readout = readout;

  if (mode == "Fantom") {
    if (factor == 0) factor = 1;
    // Hundredths of a ms, in 32 bits: times beyond 327.67 ms stay right.
    const std::optional<int32_t> hundredths =
        korvane::to_int32(korvane::nearest(100.0 * factor * in.y));
    if (hundredths) {
      write(out, ChartWindow::kFantomF, "Text3", korvane::number_text(*hundredths / 100.0));
    }
    out.shown.push_back(ChartWindow::kFantomF);
  }
  return out;
}

ChartClickOutcome Plan_Chart_Release(const ProjectModel& model, DisplayState& display,
                                     InterpretationState& interpretation,
                                     const ChartClickInputs& in, const SegmentFit& fit) {
  ChartClickOutcome out;
  const std::string& mode = display.Mode_Affichage;
  if (display.Pick_Selected != 0) {
    out.to_pick_edit = true;
    return out;
  }
  if (mode == "quick" && display.Quick_Drag > 0) {
    out.to_quick = true;
    return out;
  }
  const double factor = Mouse_Time_Factor_Of(model);
  display.Mouse_Time_Factor = factor;

  if (mode == "Vitesse") {
    const int16_t station = Receiver_At(model, in.x);
    if (station != 0) {
      write(out, ChartWindow::kSpeedF, interpretation.Speed_From_Active == 1 ? "Combo3" : "Combo4",
            korvane::number_text(station));
    }
    out.shown.push_back(ChartWindow::kSpeedF);
    return out;
  }

  const double d = Cursor_Distance_At(value_of(model.Line_Length), in.x, true);
  const int16_t t = Cursor_Time_At(factor, in.y);
  display.Cursor_Distance = d;
  display.Cursor_Time = t;

  if (mode == "Calcul" && in.button == ChartButton::kLeft) {
    if (!depth_release(model, display, interpretation, in, fit, out)) return out;
  } else if (mode == "Vitesse2") {
    if (!two_point_release(model, display, in, d, t, out)) return out;
  }

  out.chart_line_width = 1;
  display.Mouse_Down_X = 0;
  display.Mouse_Down_Y = 0;
  display.Line_X2 = 0;
  display.Line_Y2 = 0;
  return out;
}

}  // namespace kv16
