#pragma once
// The program-wide values of picker: the film on screen, its picks, the
// display state and the shared edit state of the tool windows. One instance
// a program run (picker_state()); windows take a reference, so tests build
// their own.

#include <array>
#include <optional>
#include <vector>

#include "recordtools/picker/edit_tools.h"
#include "recordtools/picker/film.h"
#include "recordtools/picker/film_number.h"
#include "recordtools/picker/pick_file.h"
#include "recordtools/picker/view_model.h"

namespace picker {

// Trace selection marks of the kill and invert windows: one a trace slot.
inline constexpr int kTraceSlots = 240;

// The mute window being drawn on the display.
struct MuteWindowMark {
  int x = -1;  // left edge of its column; -1 when none is drawn
  int y1 = 0;  // press row
  int y2 = 0;  // release row (or mouse row while drawing)
  bool drawing = false;
};

struct PickerState {
  std::optional<Film> film;  // empty before the first successful read
  bool displayable = false;  // false while a read is under way or after one failed
  double sample_interval = kDefaultSampleInterval;
  std::array<float, kPickSlots> picks{};  // ms from the first sample; 0: no pick
  ViewState view;
  std::optional<DigitField> field;  // of the film's path; empty: no film number
  std::vector<bool> marks = std::vector<bool>(kTraceSlots, false);
  bool selection_mode = false;  // the kill or invert window is open
  MuteWindowMark mute_window;
  MutePolygon polygon;
  std::optional<UndoCopy> undo;
  int highlighted_trace = 0;
};

PickerState& picker_state();

}  // namespace picker
