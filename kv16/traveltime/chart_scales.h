#pragma once
// Coordinates, time factor and frame of the travel-time chart (core, no Qt).
//
// Chart units: x = distance along the line × 96 / Line_Length (0 at end shot
// 1, 96 at the last end shot), y = time in ms / Time_Factor; the plotting
// area is 96 × 100 units. Receivers and shots off the line fall outside
// 0 .. 96 and are drawn there.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kv16/project/project_model.h"
#include "kv16/traveltime/chart_ops.h"

namespace kv16 {

// Chart x of receiver `receiver`: Receiver_Table(10, receiver) × 96 /
// Line_Length. Empty when Line_Length is 0 or unset or the receiver has no
// column (callers then keep their previous value).
std::optional<double> Receiver_Position(const ProjectModel& model, int receiver);

// The greatest pick over shots 1 .. Nb_Shots and receivers 1 .. Nb_Geophones,
// ms; picks of 0 or less never count, so no pick (or no pick array) gives 0.
double Max_Pick_Time_Of(const ProjectModel& model);

// The time-axis factor for a greatest pick of `max_pick_time` ms: 0.5 below
// 50, then 1, 1.5, 2, 3, 5 up to 50, 100, 150, 200, 300, 500 ms inclusive, and
// 10 above 500, so the 100 time units cover 50 to 1000 ms.
double Time_Factor_For(double max_pick_time);

struct TimeScale {
  double max_pick_time = 0;  // ms
  double time_factor = 0.5;
};
// Max_Pick_Time and the factor from the model's picks.
TimeScale Time_Scale_Factor(const ProjectModel& model);

// What the chart shows: the scroll bar values (chart units), the zoom
// factors (1 = none) and whether time grows downward ("Zero time on top").
struct ChartView {
  int hscroll = 0;
  int vscroll = 0;
  double zoom_distance = 1;
  double zoom_time = 1;
  bool zero_on_top = false;
};

// Scale rectangles as (x1, y1) top left and (x2, y2) bottom right.
struct ScaleCorners {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  bool operator==(const ScaleCorners&) const = default;
};
struct ChartScales {
  ScaleCorners dromo;
  ScaleCorners echelle_x;
  ScaleCorners echelle_y;
  bool operator==(const ChartScales&) const = default;
};
// The visible area: T = V + 100 / Zoom_Time and X = H + 96 / Zoom_Distance,
// each rounded to a whole number, halves to even.
ChartScales Chart_Scales(const ChartView& view);

// "m" when the unit is exactly "meters" (letter case counts), else "f".
std::string Unit_Letter(std::string_view length_unit);

// One receiver of the receiver axis: a grid line at x and two labels.
struct ReceiverTick {
  int receiver = 0;
  double x = 0;
  std::string number_label = {};    // at (x - 1, 1) on the receiver strip
  std::string distance_label = {};  // at (x - 1, 5)
  bool operator==(const ReceiverTick&) const = default;
};
// The labelled receivers: every one up to 24 receivers, every second up to
// 48; beyond 48 every fourth is visited and of those one in Int(NG / 24) - 1
// carries grid line and labels (every 4th receiver for 49 to 71, every 8th
// for 72 to 95, every 12th for 96 to 119). Receivers without a chart position
// (Line_Length 0) are left out.
std::vector<ReceiverTick> Receiver_Ticks(const ProjectModel& model);

// One line of the time axis: a grid line at y and the label at (1, y + 2) on
// the time strip.
struct TimeTick {
  double time = 0;  // ms
  double y = 0;
  std::string label = {};
  bool operator==(const TimeTick&) const = default;
};
// t = A, 2A, ... while t <= B, with A = round(10 F) and B = round(99 F).
std::vector<TimeTick> Time_Ticks(double time_factor);

// The drawing of Draw_Dromo_Scales on its three surfaces, in order.
struct ScalesDrawing {
  ChartOps dromo;
  ChartOps echelle_x;
  ChartOps echelle_y;
  TimeScale time_scale;
};
ScalesDrawing Plan_Dromo_Scales(const ProjectModel& model, const ChartView& view,
                                std::string_view length_unit);

}  // namespace kv16
