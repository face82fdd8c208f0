#pragma once
// The chart's enlargement factors (core, no Qt): when the factors window
// may open, and what its button applies to the display state and to the
// chart's scroll bars. The chart shows 96 / Zoom_Distance of its 96
// distance units and 100 / Zoom_Time of its 100 time units, from the scroll
// bars' values.

#include <string>
#include <string_view>

#include "kv16/project/program_state.h"

namespace kv16 {

// The factors window opens on the travel-time tab (0) only, and not while
// a depth section is on the chart (a mode beginning "PROF", any case).
bool Zoom_May_Open(std::string_view mode, int tab);

// The chart's scroll bars after the factors are applied (minimum 0).
struct ZoomScrolls {
  int h_maximum = 0;
  int v_maximum = 0;
  // HScroll1 and the visible-range text Text2 go together.
  bool h_enabled = false;
  bool v_enabled = false;
  bool operator==(const ZoomScrolls&) const = default;
};

struct ZoomApply {
  bool applied = false;
  std::string message;  // why nothing was applied
  ZoomScrolls scrolls;
};

// Reads the two factor texts (the number each begins with; none or 0 is 1),
// and when both scroll maxima (96 - 96 / distance and 100 - 100 / time,
// rounded halves to even) fit 16 bits stores the factors in `display` with
// both scroll values at 0. A factor that does not fit applies nothing.
ZoomApply Apply_Zoom_Factors(std::string_view distance_text, std::string_view time_text,
                             DisplayState& display);

// The toolbar's "No more zoom": factors 1, scroll values 0, bars off.
ZoomScrolls Reset_Zoom(DisplayState& display);

}  // namespace kv16
