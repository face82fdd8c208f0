// The frame's holder of the velocity windows before any is built: the chart
// reads the defaults and writes nowhere, and a key that is not one of its
// toolbar buttons does nothing.
#include <QWidget>

#include <gtest/gtest.h>

#include "kv16/velocity/velocity_windows.h"

namespace kv16 {
namespace {

TEST(VelocityWindows, BeforeAnyWindowIsBuiltTheChartFindsNone) {
  QWidget frame;
  int frame_calls = 0;
  VelocityWindowHooks hooks;
  hooks.show_travel_tab = [&] { ++frame_calls; };
  hooks.set_chart_cursor = [&](Qt::CursorShape) { ++frame_calls; };
  hooks.clear_chart = [&] { ++frame_calls; };
  VelocityWindows windows(std::move(hooks), FcalculHooks{}, frame);

  EXPECT_EQ(windows.ruler_velocity(true), "");
  EXPECT_EQ(windows.ruler_velocity(false), "");
  EXPECT_EQ(windows.depth_shot(), 0);
  EXPECT_FALSE(windows.two_point_shot().has_value());
  EXPECT_FALSE(windows.quick_value(true).has_value());
  EXPECT_FALSE(windows.quick_value(false).has_value());
  windows.set_quick_side(QuickSide::kBoth);
  windows.show_quick();
  windows.quick_segment_velocities();
  windows.show_two_point_preview("2000", "35.0");
  for (ChartWindow window : {ChartWindow::kFcalcul, ChartWindow::kSpeedF, ChartWindow::kSpeedF2,
                             ChartWindow::kSpeedF3, ChartWindow::kFantomF}) {
    SCOPED_TRACE(static_cast<int>(window));
    EXPECT_FALSE(windows.write_field(window, "Text2", "500"));
    EXPECT_FALSE(windows.show_window(window));
  }
  EXPECT_FALSE(windows.velocity_window_button("sum"));
  EXPECT_FALSE(windows.velocity_window_button("fantom"));
  EXPECT_EQ(frame_calls, 0);
  EXPECT_EQ(windows.existing_fcalcul_window(), nullptr) << "the chart builds no window";
  EXPECT_EQ(windows.existing_speedf_window(), nullptr);
  EXPECT_EQ(windows.existing_speedf2_window(), nullptr);
  EXPECT_EQ(windows.existing_speedf3_window(), nullptr);
  EXPECT_EQ(windows.existing_quick_window(), nullptr);
  EXPECT_EQ(windows.existing_velocity_line_window(), nullptr);
  EXPECT_TRUE(frame.findChildren<QWidget*>().isEmpty());
}

}  // namespace
}  // namespace kv16
