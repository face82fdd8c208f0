#pragma once
// The small commands of the travel-time view (core, no Qt): the range text
// of the horizontal scroll bar, the width of the shot strip, the hand-pick
// time shift, the delay marks over the chart and the names and messages of
// the chart saved as a bitmap.

#include <optional>
#include <string>
#include <string_view>

#include "kv16/project/project_model.h"
#include "kv16/traveltime/chart_ops.h"

namespace kv16 {

// The text beside the horizontal scroll bar: the visible distance window in
// chart units (0 .. 96 for the whole line), each number in the signed form
// and followed by the unit letter: hscroll 10, factor 2, "meters" ->
// " 10 m to  58 m"; any other unit gives " f".
std::string Pan_Range_Text(int hscroll, double zoom_distance, std::string_view length_unit);

// Width in twips of the shot strip: 500 twips a shot, no wider than the tab
// control less 3000 twips (never below 0).
int Shot_Strip_Width(int nb_shots, int tab_width_twips);
inline constexpr int kShotStripColumnTwips = 500;

// The answer to "Time shift in ms for picking FBP Minus=Up": the shift, the
// number the answer begins with (0 for a text that does not begin with one
// and for Cancel), and the menu entry's caption with the answer as typed.
struct TimeShiftChoice {
  double shift_ms = 0;
  std::string caption;
};
TimeShiftChoice Time_Shift_Of(const std::optional<std::string>& answer);

// The delay time of every receiver with one (not exactly 0; negative delays
// count) as a magenta circle of 0.3 units at (receiver position, delay /
// time factor) and the delay rounded to whole ms in the signed form, its top
// left there, in the chart's colour. Receivers without a chart position
// (no line length) are left out.
struct DelayMarks {
  ChartOps ops;
  int drawn = 0;  // receivers marked
};
inline constexpr ChartColour kChartMagenta = 0xFF00FF;
DelayMarks Plan_Delay_Marks(const ProjectModel& model, double time_factor);

// The name proposed for the chart's bitmap: the project file with its file
// name lower-cased (the folder stays as it is: names are case-sensitive
// here) and every ".kv5" in it replaced by ".bmp": "/d/Line/L1.KV5" ->
// "/d/Line/l1.bmp".
std::string Bmp_Default_Name(std::string_view project_file);
// The file written for the typed name: ".bmp" appended when the file name
// has no extension; an empty answer, or one naming a folder, stays as it is
// (the save then fails).
std::string Bmp_Save_Path(std::string_view answer);
// The message after the save: the path written and " is recorded".
std::string Bmp_Recorded_Message(std::string_view path);

}  // namespace kv16
