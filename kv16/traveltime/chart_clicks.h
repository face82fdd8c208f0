#pragma once
// What a press and a release on the travel-time chart do, by interaction
// mode (core, no Qt): the cursor values and line ends they set in the
// display state, the fields they fill in the interpretation windows, the
// windows they show and the read-out. The page's handlers call Plan_Chart_Press
// and Plan_Chart_Release and hand the outcome to the windows through
// ChartClients.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kv16/project/program_state.h"
#include "kv16/project/project_model.h"
#include "kv16/traveltime/chart_clients.h"
#include "kv16/traveltime/chart_cursor.h"
#include "kv16/traveltime/chart_ops.h"

namespace kv16 {

enum class ChartButton { kLeft, kRight, kMiddle };

struct FieldWrite {
  ChartWindow window = ChartWindow::kFcalcul;
  std::string control;
  std::string text;
  bool operator==(const FieldWrite&) const = default;
};

// The control of the depth window that a field code names ("V1A" -> "Text2",
// "IT2B" -> "Text38", "CD1A" -> "Text44"); empty for any other code.
std::string Depth_Field_Control(std::string_view code);

// The fit of a line through a shot's picks between two receivers (the
// velocity interpretation provides it): it may clamp and exchange the
// receivers, draws the fitted line itself and reports its own failures; the
// velocity, or none when it could not fit.
using SegmentFit = std::function<std::optional<double>(int16_t shot, int16_t& first_receiver,
                                                       int16_t& last_receiver)>;

struct ChartClickInputs {
  double x = 0;
  double y = 0;
  ChartButton button = ChartButton::kLeft;
  std::string_view length_unit = "meters";
  // The pen width of a drawn velocity line and its colour.
  int16_t line_width = 1;
  ChartColour velocity_line_colour = 0xFF0000;
  SectionReadout section;
  // The depth window's shot box (Text52) read as a number; none when the
  // window is not open or the box holds no number.
  std::optional<double> depth_shot;
  // The two-point window's shot (Combo2); none when it is not open.
  std::optional<int16_t> two_point_shot;
};

struct ChartClickOutcome {
  // Handed elsewhere: the selected pick takes the release, or the quick
  // interpretation takes the press or the release.
  bool to_pick_edit = false;
  bool to_quick = false;
  std::vector<FieldWrite> writes;
  std::vector<ChartWindow> shown;
  std::optional<std::string> readout;  // Picture12, cleared first
  bool hide_text1 = false;
  bool cross_cursor = false;
  // The chart's pen width from now on, when it changes.
  std::optional<int16_t> chart_line_width;
  ChartOps ops;
};

ChartClickOutcome Plan_Chart_Press(const ProjectModel& model, DisplayState& display,
                                   InterpretationState& interpretation,
                                   const ChartClickInputs& inputs);
// `fit` may be empty: no segment velocity is written then.
ChartClickOutcome Plan_Chart_Release(const ProjectModel& model, DisplayState& display,
                                     InterpretationState& interpretation,
                                     const ChartClickInputs& inputs, const SegmentFit& fit);

}  // namespace kv16
