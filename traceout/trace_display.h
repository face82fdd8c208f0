#pragma once
// How one trace of the section becomes shapes on the page, in each of the
// five display types of the list: 0 wiggle and filled positive lobes, 1
// wiggle, 2 positive lobes, 3 amplitude colour bars, 4 grey bars.
//
// Sample s (1-based) lies at y(s) = s x dy + T. The wiggle and lobe displays
// draw samples First_Sample to Samples_To_Draw - 1, the wiggle alone and the
// bars up to Samples_To_Draw. After a start at the topography (fade-in 0)
// the deflection grows by 0.05 a sample, reaching its full size on the
// twentieth sample drawn.

#include <cstdint>
#include <span>
#include <vector>

#include "shared/page_document.h"
#include "traceout/traceout_state.h"

namespace traceout {

// What the trace loop hands over for one trace; page lengths in twips.
struct TracePlacement {
  double x = 0;          // trace centre, the zero line (a whole number of twips)
  double dy = 0;         // sample height
  double amplitude = 0;  // a sample times this is a deflection in twips
  double fade = 1;       // 1, or 0 when the trace starts at the topography
  bool topo = false;     // "Topo drawing" checked: the fade-in grows
  bool reverse = false;  // "Reverse polarity" (display 0)
  bool clip = false;     // "Clip amplitude" (display 0)
  std::int32_t k = 0;    // drawing position, First_Trace to Last_Trace
};

// Draws traces; keeps its point buffers from one trace to the next.
class TraceDrawer {
 public:
  // Draws `samples` (sample 1 first) in display `display` with the section's
  // values of `state` (Trace_Spacing, Clip_Width, First_Sample,
  // Samples_To_Draw, First_Trace, Last_Trace, Large_plot) and the document's
  // margins. Any other display draws nothing.
  void draw(korvane::PageDocument& doc, TraceoutState& state, int display,
            const TracePlacement& placement, std::span<const float> samples);

 private:
  void wiggle_and_area(korvane::PageDocument& doc, const TraceoutState& state,
                       const TracePlacement& p, std::span<const float> samples);
  void wiggle(korvane::PageDocument& doc, const TraceoutState& state, const TracePlacement& p,
              std::span<const float> samples);
  void positive_only(korvane::PageDocument& doc, const TraceoutState& state,
                     const TracePlacement& p, std::span<const float> samples);
  void bars(korvane::PageDocument& doc, TraceoutState& state, const TracePlacement& p,
            std::span<const float> samples);

  // Positive-lobe steps for sample s at (xs, y), y_before = round(y(s - 1)).
  void lobe_step(korvane::PageDocument& doc, double x, int s, float value, double xs, double y,
                 double y_before, bool set_brush);

  std::vector<korvane::PagePoint> wiggle_;
  std::vector<korvane::PagePoint> lobe_;
  bool lobe_open_ = false;
};

}  // namespace traceout
