#include "kv16/traveltime/zoom_factors.h"

#include <gtest/gtest.h>

namespace kv16 {
namespace {

TEST(ZoomFactors, AppliedFactorsGiveTheScrollBars) {
  struct Case {
    const char* distance;
    const char* time;
    double zoom_distance;
    double zoom_time;
    ZoomScrolls scrolls;
  };
  const Case cases[] = {
      {"2", "1", 2, 1, {.h_maximum = 48, .v_maximum = 0, .h_enabled = true, .v_enabled = false}},
      {"7", "4", 7, 4, {.h_maximum = 82, .v_maximum = 75, .h_enabled = true, .v_enabled = true}},
      // Below 1 the time axis shows more than its range; the bar stays off.
      {"1", "0.5", 1, 0.5, {.h_maximum = 0, .v_maximum = -100, .h_enabled = false, .v_enabled = false}},
      {"2.5", "3", 2.5, 3, {.h_maximum = 58, .v_maximum = 67, .h_enabled = true, .v_enabled = true}},
      // No number, or 0, is factor 1.
      {"", "abc", 1, 1, {}},
      {"0", "x2", 1, 1, {}},
  };
  for (const Case& c : cases) {
    DisplayState display;
    display.HScroll_Value = 12;
    display.VScroll_Value = 7;
    const ZoomApply out = Apply_Zoom_Factors(c.distance, c.time, display);
    ASSERT_TRUE(out.applied) << c.distance << " " << c.time;
    EXPECT_EQ(out.scrolls, c.scrolls) << c.distance << " " << c.time;
    EXPECT_DOUBLE_EQ(display.Zoom_Distance, c.zoom_distance);
    EXPECT_DOUBLE_EQ(display.Zoom_Time, c.zoom_time);
    EXPECT_EQ(display.HScroll_Value, 0);
    EXPECT_EQ(display.VScroll_Value, 0);
  }
}

TEST(ZoomFactors, AFactorBeyondSixteenBitsAppliesNothing) {
  for (const auto& [distance, time] : {std::pair{"0.001", "2"}, std::pair{"2", "0.001"},
                                       std::pair{"1e999", "2"}, std::pair{"2", "-1e999"}}) {
    DisplayState display;
    display.Zoom_Distance = 3;
    display.Zoom_Time = 4;
    display.HScroll_Value = 5;
    const ZoomApply out = Apply_Zoom_Factors(distance, time, display);
    EXPECT_FALSE(out.applied) << distance << " " << time;
    EXPECT_FALSE(out.message.empty());
    EXPECT_DOUBLE_EQ(display.Zoom_Distance, 3);
    EXPECT_DOUBLE_EQ(display.Zoom_Time, 4);
    EXPECT_EQ(display.HScroll_Value, 5);
  }
}

TEST(ZoomFactors, OpensOnTheChartTabOutsideSections) {
  EXPECT_TRUE(Zoom_May_Open("DROMO", 0));
  EXPECT_TRUE(Zoom_May_Open("quick", 0));
  EXPECT_TRUE(Zoom_May_Open("", 0));
  EXPECT_FALSE(Zoom_May_Open("Profil2", 0));
  EXPECT_FALSE(Zoom_May_Open("prof", 0));
  EXPECT_FALSE(Zoom_May_Open("DROMO", 2));
}

TEST(ZoomFactors, ResetPutsBothFactorsAndScrollsBack) {
  DisplayState display;
  ASSERT_TRUE(Apply_Zoom_Factors("3", "4", display).applied);
  display.HScroll_Value = 30;
  EXPECT_EQ(Reset_Zoom(display), ZoomScrolls{});
  EXPECT_DOUBLE_EQ(display.Zoom_Distance, 1);
  EXPECT_DOUBLE_EQ(display.Zoom_Time, 1);
  EXPECT_EQ(display.HScroll_Value, 0);
}

}  // namespace
}  // namespace kv16
