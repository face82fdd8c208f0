#include "recordtools/freqview/freqview_state.h"

namespace freqview {

void reset_display(FreqviewState& state) {
  DisplayState& display = state.display;
  const int32_t rows = state.spectra ? state.spectra->trace_count : 0;
  display.trace_shown.assign(static_cast<size_t>(rows), true);
  display.all_traces_mode = true;
  display.selected_trace = 0;
  display.selection = TraceSelection::kAll;
  if (state.spectra) display.hz_max = state.spectra->nyquist_hz / 2;
}

FreqviewState& freqview_state() {
  static FreqviewState state;
  return state;
}

}  // namespace freqview
