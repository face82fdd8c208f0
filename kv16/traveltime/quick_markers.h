#pragma once
// The layer limits of the quick interpretation on the travel-time chart
// (core, no Qt): in mode "quick" a press picks up the limit under the
// cursor, a move shows where it will go and the release drops it there,
// puts each set back in order (one pass), draws the shot's curve with its
// limits and asks for the quick tables again. The page plays the outcome.

#include <cstdint>
#include <optional>

#include "kv16/project/program_state.h"
#include "kv16/project/project_model.h"
#include "kv16/traveltime/chart_clients.h"
#include "kv16/traveltime/chart_ops.h"

namespace kv16 {

inline constexpr ChartColour kQuickPickedColour = 0xFFFFFF;  // the limit picked up
inline constexpr ChartColour kQuickLimitColour = 0x0000FF;   // limits, the moving line
inline constexpr ChartColour kQuickCurveColour = 0xFF0000;   // the shot's curve

// What the quick window holds when the chart is pressed or released.
struct QuickInputs {
  double x = 0;  // chart units, not rounded
  // Its shot (Combo1) and layer count (Combo2), read as numbers; none while
  // the window is not open or the box holds no number.
  std::optional<double> shot;
  std::optional<double> layer_count;
};

enum class QuickCursor { kUnchanged, kSizeAll };

struct QuickOutcome {
  // Release: the chart cleared and its frame and scales drawn, then the
  // curve of `curve_shot` in kQuickCurveColour, before `ops`.
  bool redraw_frame = false;
  std::optional<int16_t> curve_shot;
  ChartOps ops;
  QuickCursor cursor = QuickCursor::kUnchanged;
  // Release: the option to select (none leaves the options alone), the
  // recomputation of the quick tables and the window shown.
  QuickSide side = QuickSide::kNone;
  bool recompute = false;
  bool show_window = false;
};

// The press at `inputs.x`: Current_Shot from the window, Quick_Drag from the
// side of the shot the press lies on, or the row of the limit whose rounded
// x is the press's (its number then in Quick_Marker, a white line over it).
QuickOutcome Quick_Press(const ProjectModel& model, DisplayState& display,
                         const QuickInputs& inputs);

// A move at `x` while a limit is dragged: the red line there on the
// transient layer, unless x lies on the other side of a shot inside the
// line than the set being dragged.
QuickOutcome Quick_Move(const ProjectModel& model, const DisplayState& display, double x);

// The release at `inputs.x`: the dragged limit stored at the rounded x,
// each row put in order by one pass of neighbour exchanges, the curve and
// the limits drawn, Dromo_Shot set and Quick_Drag back to 0.
QuickOutcome Quick_Release(const ProjectModel& model, DisplayState& display,
                           const QuickInputs& inputs);

}  // namespace kv16
