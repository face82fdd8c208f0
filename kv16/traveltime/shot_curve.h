#pragma once
// The path of one shot's travel-time curve on the chart (core, no Qt): the
// drawing steps of Draw_Shot_Curve, with the segment colours by velocity
// class, the shot's own point at time 0 and its number label.

#include <cstdint>

#include "kv16/project/program_state.h"
#include "kv16/project/project_model.h"
#include "kv16/project/settings_file.h"
#include "kv16/traveltime/chart_ops.h"

namespace kv16 {

// What the drawing of one curve reads and writes besides the model.
struct ShotCurveState {
  ChartColour colour = 0;          // in and out: velocity colouring overwrites it
  bool hold_curve_color = false;   // in and out: skips the next segment colouring once
  int16_t last_labelled_shot = 0;  // in and out: shot whose end label was written last
};

struct ShotCurveOptions {
  int shot = 1;
  double shift = 0;        // chart time units subtracted from every pick's height
  double time_factor = 1;  // ms per chart unit; 0 is taken as 1
  double line_length = 0;  // length between the end shots
  double zoom_distance = 1;
  bool color_by_velocity = false;
  bool mode_is_dromo = true;  // the end label's number is written only in mode "DROMO"
  const VelocityClasses* classes = nullptr;  // needed when color_by_velocity
};

// Font size of the shot labels written inside the loop, points.
inline constexpr double kShotLabelFontSize = 9;

// Chart steps of the curve; `state` is updated as the drawing goes. The shot
// must lie in 1 .. Nb_Shots (the caller reports "Wrong Shot number").
ChartOps Plan_Shot_Curve(const ProjectModel& model, const ShotCurveOptions& options,
                         ShotCurveState& state);

// The curve of `shot` as the chart draws it: the display's zoom, held
// colouring, last end label and mode, the settings' velocity colouring;
// `colour` and the display's held colouring and end label are updated.
ChartOps Plan_Display_Shot_Curve(const ProjectModel& model, DisplayState& display,
                                 const Settings& settings, int shot, ChartColour& colour,
                                 double shift, double time_factor, double line_length);

// Apparent velocity of the segment that ends at receiver `receiver` of shot
// `shot`: 1000 × distance / time difference to the nearest earlier picked
// receiver within three (entry 0 when the search reaches the line's start),
// 10000 when the times are equal. Length units per second.
double Segment_Velocity(const ProjectModel& model, int shot, int receiver);

}  // namespace kv16
