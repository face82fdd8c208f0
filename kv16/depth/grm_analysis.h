#pragma once
// The analysis curves of the generalized reciprocal method (core, no Qt):
// from the offset-shot times Tay and Tbx of every receiver (GRM_Table rows 1
// and 2) and the reciprocal time Tab (Total_Time), one curve per XY spacing
// of either function
//   velocity analysis  T(v) = (Tay(Y) - Tbx(X) + Tab) / 2
//   time-depth         T(g) = (Tay(Y) + Tbx(X) - (Tab + XY / Vref)) / 2
// plotted at the receiver halfway between X and Y, and their drawing on the
// travel-time chart (x 0..96 along the line, y ms / Time_Factor) or on a
// printed page (the two axes exchanged: page x = chart y, page y = chart x).
//
// XY is counted in receivers; times in ms; velocities in length units per
// second.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kv16/project/project_model.h"
#include "kv16/traveltime/chart_ops.h"

namespace kv16 {

// The colour of the curves and legend entry of an XY spacing: the even
// spacings 2 to 16 have one each; any other spacing is not drawn.
std::optional<ChartColour> GRM_XY_Colour(int xy);

// The even-value rule of the XY boxes: the text that replaces `text`, or none
// when it stays. An odd whole number becomes the next even one ("3" -> "4");
// a text that is not a whole number ("2.5", "abc", "") stays, so that a box
// never rewrites itself without end.
std::optional<std::string> Even_XY_Text(std::string_view text);

// The first text of the maximum box: Nb_Geophones / 2 as a plain number
// ("12", "11.5").
std::string Initial_XY_Maximum_Text(int nb_geophones);

// Get_XY_Range: the XY range from the two boxes, corrected; the messages to
// show (information icon) in order, and the new texts of the boxes.
struct XYRange {
  int16_t xy_min = 2;
  int16_t xy_max = 2;
  std::vector<std::string> messages = {};
  std::optional<std::string> min_text = {};  // none: the box keeps its text
  std::optional<std::string> max_text = {};
};
XYRange Get_XY_Range(std::string_view min_text, std::string_view max_text, int nb_geophones);

// "XY Maximum " with the limit in the signed form and " Receivers..."
// ("XY Maximum  12 Receivers..."), and the minimum's message.
std::string XY_Maximum_Message(int limit);
inline constexpr std::string_view kXYMinimumMessage = "XY Minimum 2 Receivers...";

// "First, you must determine Delay Times": no offset-shot time at all.
inline constexpr std::string_view kNoDelayTimesMessage = "First, you must determine Delay Times";
inline constexpr std::string_view kGrmErrorMessage = "GRM error";
bool Offset_Times_Present(const ProjectModel& model);

enum class GrmFunction { kVelocity, kTimeDepth };

struct GrmPoint {
  double x = 0;  // chart x of the middle receiver
  double y = 0;  // chart y: the function's time / Time_Factor plus the curve's lift
  bool operator==(const GrmPoint&) const = default;
};

// One curve: its spacing, the points in receiver order (points at or below
// the chart's bottom are dropped, the line joining their neighbours), and the
// XY distance in length units of its legend (the last pair's, else the
// previous curve's, 0 before any).
struct GrmCurve {
  int xy = 0;
  double lift = 0;  // chart units added to every point
  double distance = 0;
  std::vector<GrmPoint> points = {};
};

struct GrmCurvesInput {
  GrmFunction function = GrmFunction::kVelocity;
  int16_t xy_min = 2;
  int16_t xy_max = 2;
  // The time shifting factor box: its whole part lifts each further curve.
  double shift_factor = 0;
  double time_factor = 1;  // ms per chart unit
};

struct GrmCurves {
  std::vector<GrmCurve> curves = {};
  // The XY = 0 curve: Tay - Tbx at every receiver (velocity analysis, lifted
  // so that its lowest point sits near the bottom) or the delay times
  // (time-depth), in receiver order.
  std::vector<GrmPoint> zero_curve = {};
  // The reference velocity of the last time-depth point computed (none when
  // none was).
  std::optional<double> last_velocity = {};
  // Set when the drawing cannot be made (a time factor of 0, a value that is
  // no number): the window shows "GRM error" and draws nothing.
  bool failed = false;
};

// The curves for XY = xy_min, xy_min + 2, ... up to xy_max. A time-depth
// point whose two receivers give no reference velocity (equal Tay - Tbx) is
// left out.
GrmCurves GRM_Curves(const ProjectModel& model, const GrmCurvesInput& input);

// The steps of one drawing: what goes on the chart and what on the page.
struct GrmDrawing {
  ChartOps chart = {};
  ChartOps page = {};
};

struct GrmDrawingInput {
  GrmFunction function = GrmFunction::kVelocity;
  bool printing = false;
  std::string length_unit = "meters";
};

// The curves, legends, titles and XY = 0 curve. Not printing, everything goes
// on the chart. Printing the velocity analysis sends everything to the page;
// printing the time-depth curves sends the curves of XY >= 2 and their legend
// to the page and keeps the title, the XY = 0 legend and the delay-time curve
// on the chart. Page steps are in page units (x = chart time, y = chart x);
// Page_Scale gives the scale that fits them on a page.
GrmDrawing Plan_GRM_Drawing(const GrmCurves& curves, const GrmDrawingInput& input);

// The page's scale step: page units (time across, receiver positions down,
// the legend at 110 to 120 and its texts) fitted to the printable page.
ChartOp Page_Scale();

}  // namespace kv16
