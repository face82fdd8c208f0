#pragma once
// The plots that the page layout draws: the travel-time chart for types 0
// to 3, the depth section for types 4 to 7.

#include "sheetout/page_layout.h"

namespace sheetout {

// The program's drawers. Each layout reads the velocity classes of
// Korvan32.INI once.
PlotDrawers standard_plot_drawers();

}  // namespace sheetout
