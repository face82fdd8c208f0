#pragma once
// What the main window lends the GRM and phantoming windows of its
// travel-time chart: the chart's surface and the main window's procedures
// that draw on it or change its menus. None is owned; an empty hook does
// nothing.

#include <Qt>
#include <functional>

namespace korvane {
class Canvas;
}

namespace kv16 {

struct DepthChartHooks {
  korvane::Canvas* dromo = nullptr;  // the travel-time chart
  // Clears the chart and its strips and draws the frame, grid and scales.
  std::function<void()> draw_scales;
  // Repaints the chart's widget after drawing.
  std::function<void()> chart_changed;
  std::function<void(Qt::CursorShape)> set_chart_cursor;
  // Checks "one color/ trace" and unchecks "color / velocity" after a window
  // held the colouring by velocity off.
  std::function<void()> check_one_colour;
};

}  // namespace kv16
