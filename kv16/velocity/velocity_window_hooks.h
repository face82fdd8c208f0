#pragma once
// What the velocity windows borrow of the frame: the one guarded write of
// the project file, the travel-time chart (drawn on through plain drawing
// steps) and the frame's placement. A hook left empty does nothing, so that
// a test gives only the ones it watches.

#include <QRect>
#include <qnamespace.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "kv16/traveltime/chart_ops.h"

namespace kv16 {

struct VelocityWindowHooks {
  // The frame's one write of the project file (it leaves the mode "DROMO"
  // and Mouse_Down_X 0); false when nothing was written.
  std::function<bool()> write_project;
  // Draw_Travel_Times on the chart (mode "DROMO").
  std::function<void()> draw_travel_times;
  // Back_To_Dromo: mode "DROMO", the travel-time tab, the chart redrawn.
  std::function<void()> back_to_dromo;
  // Opens the project again when it holds no first-break time.
  std::function<void()> reload_if_no_picks;
  // Clears the chart and draws its frame and scales.
  std::function<void()> draw_scales;
  // Draws a shot's curve with a colour (0x00BBGGRR).
  std::function<void(int16_t shot, ChartColour colour)> draw_shot_curve;
  // Plays drawing steps over the chart as it is.
  std::function<void(const ChartOps& ops)> draw_on_chart;
  // Selects the travel-time tab.
  std::function<void()> show_travel_tab;
  // The main window's frame when "Multi screen" is checked: the window then
  // places itself beside it; none keeps its own place.
  std::function<std::optional<QRect>()> multi_screen_frame;
  // The main window's "one color/ trace" and "color / velocity" check marks:
  // true checks color_1 and unchecks color_2.
  std::function<void(bool one_colour)> set_colour_marks;
  // The frame's side of the openers (VelocityWindows): the chart's mouse
  // cursor, the chart cleared, and the results window shown.
  std::function<void(Qt::CursorShape shape)> set_chart_cursor;
  std::function<void()> clear_chart;
  std::function<void()> show_results;
};

// Calls a hook when it is given.
template <typename F, typename... Args>
auto call_hook(const std::function<F>& hook, Args&&... args) {
  using R = typename std::function<F>::result_type;
  if (!hook) return R();
  return hook(std::forward<Args>(args)...);
}

}  // namespace kv16
