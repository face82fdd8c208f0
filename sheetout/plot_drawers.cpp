#include "sheetout/plot_drawers.h"

#include "sheetout/depth_section.h"
#include "sheetout/traveltime_plot.h"

namespace sheetout {

PlotDrawers standard_plot_drawers() {
  PlotDrawers drawers;
  drawers.Print_Dromo = [](SheetoutState& state, korvane::PageDocument& page, int16_t& type,
                           const LayoutInput& input, LayoutOutput& output, const NoticeFn& notify) {
    CurveColours colours = read_curve_colours();
    Print_Dromo(state, page, type, input, output, notify, colours);
  };
  drawers.Print_Profile = &Print_Profile;
  return drawers;
}

}  // namespace sheetout
