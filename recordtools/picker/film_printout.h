#pragma once
// Film printing: the traces on screen, as the display shows them, on one
// page laid out in the page's own pixels: title, trace-number boxes, the
// frame with the wiggles and their polarity fill, a time scale and the picks.

#include <array>
#include <string>
#include <vector>

#include "platform/canvas_target.h"
#include "platform/canvas_types.h"
#include "recordtools/picker/film.h"
#include "recordtools/picker/pick_file.h"
#include "recordtools/picker/view_model.h"

namespace picker {

struct PrintInput {
  const Film& film;
  const ViewState& view;
  const std::array<float, kPickSlots>& picks;
  TraceDrawing drawing;
  Polarity polarity = Polarity::kNone;
};

// Tick step of the time scale in ms: 100 when round(ms per row x 50 x r x
// display step) is below twice the text height, else 50.
int print_tick_step(double ms_per_row, double r, int display_step, double text_height);

// Draws the page on `page` (one page, not finished here) and gives back what
// was drawn, in page pixels, for checks of the printed page.
std::vector<korvane::Primitive> print_film(korvane::CanvasTarget& page, const PrintInput& input);

}  // namespace picker
