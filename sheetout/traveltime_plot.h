#pragma once
// The travel-time chart of the first four plot types, drawn inside the plot
// frame of the page layout: the time scale, the receiver grid and labels,
// the axis titles, the delay times and one curve per shot.
//
// Page lengths are twips; the frame's top-left corner is the page's left
// and top margins, its size Plot_Width_Twips x Plot_Height_Twips. The time
// axis carries one millimetre a plotted millisecond (a pick of t ms is
// plotted at t x Y_Factor).

#include <cstdint>

#include "shared/page_document.h"
#include "sheetout/page_layout.h"
#include "sheetout/sheetout_state.h"
#include "sheetout/traveltime_curves.h"

namespace sheetout {

// Light grey of the grid lines.
inline constexpr korvane::PageColour kGridGrey = 14737632;

// Print_Dromo: the whole chart for plot types 0 to 3 (2 and 3 with the delay
// times). Before anything is drawn, the first shot and then the last one are
// fitted to the frame: an end shot whose largest pick x Y_Factor exceeds
// Plot_Height_mm halves Y_Factor (the last shot is tested at the factor the
// first one left), hands the halved factor back for Text10 (plain form,
// "0.5") and says why (critical, titled). The time labels, the delays and
// every curve are then drawn at the one factor that results.
void Print_Dromo(SheetoutState& state, korvane::PageDocument& page, int16_t& plot_type,
                 const LayoutInput& input, LayoutOutput& output, const NoticeFn& notify,
                 CurveColours& colours);

// Print_temps: time line i at i x 10 mm above the bottom (i = 1 to N - 1, N
// the nearest whole number to Plot_Height_mm / 10), light grey, with black
// ticks on both sides and the label " 10 ms" ... on the right, the time
// that line stands for at the current Y_Factor.
void Print_temps(SheetoutState& state, korvane::PageDocument& page);

// Print_geophone: a grey grid line and a tick per receiver, and its number
// (`receiver_numbers`) or its distance below the frame: every receiver up
// to 24, else every sixth. With distances, the distance title too.
void Print_geophone(SheetoutState& state, korvane::PageDocument& page, bool receiver_numbers,
                    const NoticeFn& notify);

// Trace_Echelle_X: the distance axis title under the frame.
void Trace_Echelle_X(SheetoutState& state, korvane::PageDocument& page);

// Plot_delay: a 30-twip square outline and the first four characters of the
// delay (signed form) at each receiver whose delay time is not 0.
void Plot_delay(SheetoutState& state, korvane::PageDocument& page, const NoticeFn& notify);

}  // namespace sheetout
