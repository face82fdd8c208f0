#pragma once
// The travel-time chart `Dromo` of kv16's main window: its frame, grid and
// scale strips, and the curves of the shots. The computations (chart
// positions, time factor, labels, curve paths and colours) live in the core
// files chart_scales.h, curve_colours.h and shot_curve.h; these functions
// play them onto the canvases.
//
// Chart units: the plotting area is 96 units wide (distance × 96 /
// Line_Length) and 100 high (time / Time_Factor), whatever the widget size;
// the zoom factors and the scroll bar values only choose the visible part.

#include <cstdint>

#include "kv16/project/program_state.h"
#include "kv16/project/project_model.h"
#include "kv16/project/settings_file.h"
#include "platform/canvas.h"

class QTableWidget;

namespace kv16 {

// What the chart drawing writes besides `Dromo`; every member may be null
// (not drawn). None is owned.
struct TravelTimeViews {
  korvane::Canvas* echelle_x = nullptr;  // receiver numbers and distances, below the chart
  korvane::Canvas* echelle_y = nullptr;  // times, beside the chart
  QTableWidget* buildgrid = nullptr;     // the pick grid, refilled after the curves
};

// Clears the chart and the strips, sets their scales and draws the white
// plotting area, light grey grid, receiver and time labels and unit texts;
// sets display.Time_Factor (and Max_Pick_Time) from the picks and
// Dromo_State = 1. The second travel-time window is not drawn here (its
// window redraws itself when Travel_Time_2_Open is 1).
void Draw_Dromo_Scales(korvane::Canvas& dromo, const TravelTimeViews& views,
                       const ProjectModel& model, DisplayState& display, const Settings& settings);

// Draws one shot's curve (picks joined, a circle at each pick, the shot's own
// point at time 0 and its number) with colour `colour` (in and out: colouring
// by velocity leaves the last segment's colour in it), a time shift in chart
// units and a time factor (in and out: 0 becomes 1). Nothing is drawn when no
// project is chosen (Project_File "*.KV5"); a shot outside 1 .. Nb_Shots
// shows "Wrong Shot number". Draws the frame first when Dromo_State is 0.
void Draw_Shot_Curve(korvane::Canvas& dromo, const ProjectModel& model, DisplayState& display,
                     const Settings& settings, int16_t shot, uint32_t& colour, double shift,
                     double& time_factor, double line_length);

// The redraw driver: mode "DROMO", no pending press, a depth section cleared
// away, frame and scales, then the curve of every shown shot (all when
// Display_All_Shots, else those not in Hidden_Shots) in its shot colour or
// coloured by velocity class, then the pick grid refilled when views has one.
// The caller opens the project first when Nb_Shots is 0 (the model is only
// read here) and empties the velocity read-out.
void Draw_Travel_Times(korvane::Canvas& dromo, const TravelTimeViews& views,
                       const ProjectModel& model, DisplayState& display, const Settings& settings);
// The same without scale strips and grid.
void Draw_Travel_Times(korvane::Canvas& dromo, const ProjectModel& model, DisplayState& display,
                       const Settings& settings);

}  // namespace kv16
