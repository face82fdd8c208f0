#pragma once
// The printout of the spectrum window: the information line, a frame with
// the curves of the window's range and modes in black, the frequency scale
// on the frame's top edge with its numbers below the frame, and the axis
// titles, laid out in printer dots from the page's resolution.

#include <string>
#include <vector>

#include "platform/canvas_types.h"

#include "recordtools/freqview/freqview_state.h"

namespace korvane {
class CanvasTarget;
}

namespace freqview {

struct PrintTexts {
  std::string caption;          // the information line, centred above the frame
  std::string frequency_title;  // centred below the scale's numbers
  std::string amplitude_text;   // ends one blank left of the frame
};

// Draws the page onto `page`; the caller starts and ends the print job.
// Draws nothing without spectra or with a range that does not rise. Returns
// what was drawn, in printer dots, for tests.
std::vector<korvane::Primitive> print_spectra(const FreqviewState& state, const PrintTexts& texts,
                                              korvane::CanvasTarget& page);

}  // namespace freqview
