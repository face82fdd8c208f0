#pragma once
// The program-wide values of freqview: the spectra computed at start-up and
// the display state that the window's handlers read and write.

#include <cstdint>
#include <optional>
#include <vector>

#include "recordtools/freqview/command_line.h"
#include "recordtools/freqview/spectrum.h"

namespace freqview {

// The choices of the "Trace Selection" group, in its order.
enum class TraceSelection { kAll = 0, kMultiple = 1, kOne = 2 };

struct DisplayState {
  // The frequency range (whole hertz) as the last refresh read it from the
  // boxes; paint handlers draw this range and never parse the boxes.
  int32_t hz_min = 1;
  int32_t hz_max = 300;
  double pixels_per_hz =
      0;                   // width of the spectrum picture / (hz_max - hz_min); 0 before a refresh
  double curve_scale = 0;  // pixels per amplitude unit of the curves last drawn
  std::vector<float> average_spectrum;  // mean of the last mean curve, bins b to d
  bool legend_drawn = false;            // set by the first refresh
  std::vector<bool> trace_shown;        // one flag a trace row, from row 1 at index 0
  bool all_traces_mode = true;
  int32_t selected_trace = 0;  // row from 1 in the one-trace mode; 0 otherwise
  TraceSelection selection = TraceSelection::kAll;
  bool average = false;   // "Average"
  bool normalize = true;  // "Normalize"
};

struct FreqviewState {
  CommandLine command_line;
  // Empty when the file could not be read: the window then shows no curves,
  // no read-outs and prints nothing.
  std::optional<Spectra> spectra;
  DisplayState display;

  // The read-outs and the printout work only once a refresh has drawn the
  // legend and when there are spectra to show.
  bool readouts_enabled() const { return display.legend_drawn && spectra.has_value(); }
};

// Puts the display into its start state for the spectra (all traces shown,
// all-traces mode, no selection).
void reset_display(FreqviewState& state);

// The program's one instance.
FreqviewState& freqview_state();

}  // namespace freqview
