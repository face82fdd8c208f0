#pragma once
// The second travel-time chart (core, no Qt): the main chart's frame and grid
// without scale strips, every shot's curve whatever the shot strip hides, the
// curve of the record on screen twice as wide, and its one-line read-out.

#include <cstdint>
#include <string>
#include <string_view>

#include "kv16/project/program_state.h"
#include "kv16/project/project_model.h"
#include "kv16/project/settings_file.h"
#include "kv16/traveltime/chart_ops.h"

namespace kv16 {

// The steps that draw the second chart; `display`'s curve colour and held
// colouring are updated as the main chart's drawing updates them, while the
// end labels are the chart's own (every shot's, the last end shot's too,
// whatever the main chart labelled last; Last_Labelled_Shot is left alone).
// `displayed_shot`: the shot whose record is on screen (0 none), drawn 2
// pixels wide.
ChartOps Plan_Dromo2(const ProjectModel& model, DisplayState& display, const Settings& settings,
                     int displayed_shot);

// "Geophone:" receiver "  Time: " ms "ms Distance:" distance, the numbers in
// the signed form: the receiver nearest to x, the time at y rounded to whole
// ms, the distance cut to hundredths and shown cut to tenths.
std::string Dromo2_Readout(const ProjectModel& model, double time_factor, double x, double y);

}  // namespace kv16
