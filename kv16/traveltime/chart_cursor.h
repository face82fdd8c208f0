#pragma once
// What the travel-time chart makes of the cursor (core, no Qt): chart units
// turned into distance, time and receiver, the read-out line, the velocity
// of the rubber line and its two-point preview, the velocity ruler, and the
// keys that shift and tilt a drawn line. The page's mouse and key handlers
// call Plan_Chart_Move and Apply_Chart_Key and play what they return.
//
// Chart units as in chart_scales.h: x 0 .. 96 along the line, y 0 .. 100
// up the time axis.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kv16/project/program_state.h"
#include "kv16/project/project_model.h"
#include "kv16/traveltime/chart_ops.h"

namespace kv16 {

// A value cut to 16 bits: beyond them (and NaN) the nearer limit.
int16_t Clamp_Int16(double value);

// The factor that turns chart y into ms for the model's picks, computed
// afresh (Time_Factor itself is left alone).
double Mouse_Time_Factor_Of(const ProjectModel& model);
// Distance at chart x, cut to hundredths (rounded down); limited to
// 0 .. Line_Length when `limited`.
double Cursor_Distance_At(double line_length, double x, bool limited = true);
// Whole ms at chart y, cut; below 0 gives 0 and above the chart top
// (factor × 100) the top rounded. Out of 16 bits gives the nearer limit.
int16_t Cursor_Time_At(double time_factor, double y);
// The receiver whose chart position is nearest to x, the lower number on a
// tie; 0 when no receiver has a position (no line length, no receivers).
int16_t Receiver_At(const ProjectModel& model, double x);
// The time text of the read-out: the time cut to 0.1 ms, signed form, " ms".
std::string Readout_Time_Text(double time_factor, double y);

// What a depth section drawn over the chart needs for its elevation
// read-out.
struct SectionReadout {
  double profile_elevation_max = 0;
  double section_z_factor = 1;
  double section_scale = 1;
};

// The read-out line for a cursor at `distance`, `time_ms` (limited, whole ms)
// and `station`, with `time_text` from Readout_Time_Text: the elevation in
// modes "ABC" (with a section, Dromo_State 2; four times the vertical
// exaggeration) and "Prof..." ; else, while the frame is drawn (Dromo_State
// 1), " Coord= " distance, unit, time text, " Geo=" station. Empty
// otherwise, and for the elevation when the section scale is 0.
std::string Chart_Readout(std::string_view mode, int16_t dromo_state, std::string_view length_unit,
                          const SectionReadout& section, double distance, int16_t time_ms,
                          int16_t station, std::string_view time_text);

// "Velocity= " v " m/s" (" f/s" unless the unit is exactly "meters").
std::string Velocity_Text(double velocity, std::string_view length_unit);
// The apparent velocity of a line from (d1, t1) to (d2, t2), distance in
// length units and times in ms, cut to a whole number; empty when the times
// are equal or the velocity does not fit 16 bits.
std::optional<int16_t> Line_Velocity(double d1, double t1, double d2, double t2);

// The two-point window's preview of a line from (d1, t1) to (d2, t2): the
// velocity ("##000") and the intercept time at the chosen shot's position
// ("##00.0"); a text is empty when it cannot be computed.
struct TwoPointPreview {
  std::string velocity;
  std::string intercept;
  bool operator==(const TwoPointPreview&) const = default;
};
TwoPointPreview Two_Point_Preview(double d1, double t1, double d2, double t2, double shot_position);

// The velocity ruler: a quarter Q of the visible width (chart units), the
// same width D in length units, and the rises of its two velocities.
struct RulerSize {
  double quarter = 0;   // Q
  double distance = 0;  // D
  double rise_left = 0;
  double rise_right = 0;
  bool operator==(const RulerSize&) const = default;
};
// `velocity_left` / `velocity_right`: the texts of the ruler window's boxes;
// 0 or a text without a number gives a rise of 0.
RulerSize Ruler_Size(int hscroll, double zoom_distance, double line_length, double time_factor,
                     std::string_view velocity_left, std::string_view velocity_right);
// The three ruler lines at chart point (x, y), exclusive-or: the left line
// and the right line light cyan, the time mark white.
ChartOps Ruler_Lines(const RulerSize& ruler, double x, double y);

// Everything a mouse move over the chart changes; unset members stay as
// they are.
struct ChartMoveInputs {
  double x = 0;
  double y = 0;
  std::string_view length_unit = "meters";
  int16_t line_width = 1;
  ChartColour velocity_line_colour = 0xFF0000;
  ChartColour fore_colour = kChartBlack;
  SectionReadout section;
  // The shot of the two-point window (its Combo2) and of Fcalcul (Text52);
  // 0 when the window is not open.
  int16_t two_point_shot = 0;
  double depth_shot = 0;
  // The ruler window's two velocity texts.
  std::string_view ruler_left;
  std::string_view ruler_right;
};
struct ChartMoveOutcome {
  // The move was handed elsewhere or ignored (a pick selected, a quick
  // interpretation limit dragged): nothing else here applies.
  bool ignored = false;
  bool quick_drag = false;
  // Drawn on the chart in order (transient clear, rubber line, ruler).
  ChartOps ops;
  std::optional<std::string> readout;  // Picture12
  std::optional<std::string> text1;    // Text1
  bool show_text1 = false;
  bool cross_cursor = false;
  std::optional<std::string> two_point_velocity;   // SpeedF3.Text2
  std::optional<std::string> two_point_intercept;  // SpeedF3.Text4
};
// One move at (inputs.x, inputs.y): sets the cursor values and the ruler's
// last position in `display` and says what to draw and show.
ChartMoveOutcome Plan_Chart_Move(const ProjectModel& model, DisplayState& display,
                                 const ChartMoveInputs& inputs);

// The keys of the chart, as the page's key handler maps them.
enum class ChartKey { kNone, kMagnify, kReduce, kPageUp, kPageDown, kLeft, kUp, kRight, kDown };
// Qt key codes (Qt::Key values, checked against Qt in the page): keypad +
// and - count only with the keypad modifier.
ChartKey Chart_Key_Of(int qt_key, bool keypad);

struct ChartKeyOutcome {
  ChartOps ops;      // erase and draw the adjusted line again (exclusive-or)
  std::string text1; // the velocity text; empty outside "DROMO" and "Vitesse2"
};
ChartKeyOutcome Apply_Chart_Key(const ProjectModel& model, DisplayState& display, ChartKey key,
                                std::string_view length_unit, int16_t line_width);

}  // namespace kv16
