#include "kv16/depth/grm_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kv16/depth/grm_test_line.h"

namespace kv16 {
namespace {

TEST(GrmXYRange, CorrectsTheBoxesAsTheyAreRead) {
  struct Case {
    const char* name = {};
    int receivers = {};
    const char* min_text = {};
    const char* max_text = {};
    int xy_min = {};
    int xy_max = {};
    std::vector<std::string> messages = {};
    std::optional<std::string> min_after = {};
    std::optional<std::string> max_after = {};
  };
  const Case cases[] = {
      {.name = "in range",
       .receivers = 24,
       .min_text = "2",
       .max_text = "12",
       .xy_min = 2,
       .xy_max = 12},
      {.name = "minimum 0",
       .receivers = 24,
       .min_text = "0",
       .max_text = "12",
       .xy_min = 2,
       .xy_max = 12,
       .messages = {"XY Minimum 2 Receivers..."},
       .min_after = "2"},
      {.name = "minimum 1",
       .receivers = 24,
       .min_text = "1",
       .max_text = "12",
       .xy_min = 2,
       .xy_max = 12,
       .messages = {"XY Minimum 2 Receivers..."},
       .min_after = "2"},
      {.name = "maximum 20 of 24",
       .receivers = 24,
       .min_text = "2",
       .max_text = "20",
       .xy_min = 2,
       .xy_max = 12,
       .messages = {"XY Maximum  12 Receivers..."},
       .max_after = " 12"},
      {.name = "14 of 26 lowered to 12",
       .receivers = 26,
       .min_text = "2",
       .max_text = "14",
       .xy_min = 2,
       .xy_max = 12,
       .messages = {"XY Maximum  12 Receivers..."},
       .max_after = " 12"},
      {.name = "limit 14 of 30",
       .receivers = 30,
       .min_text = "2",
       .max_text = "20",
       .xy_min = 2,
       .xy_max = 14,
       .messages = {"XY Maximum  14 Receivers..."},
       .max_after = " 14"},
      {.name = "exchanged",
       .receivers = 24,
       .min_text = "10",
       .max_text = "4",
       .xy_min = 4,
       .xy_max = 10,
       .min_after = "4",
       .max_after = "10"},
      {.name = "minimum beyond half",
       .receivers = 24,
       .min_text = "14",
       .max_text = "12",
       .xy_min = 12,
       .xy_max = 12,
       .messages = {"XY Maximum  12 Receivers..."},
       .min_after = " 12"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const XYRange range = Get_XY_Range(row.min_text, row.max_text, row.receivers);
    EXPECT_EQ(range.xy_min, row.xy_min);
    EXPECT_EQ(range.xy_max, row.xy_max);
    EXPECT_EQ(range.messages, row.messages);
    EXPECT_EQ(range.min_text, row.min_after);
    EXPECT_EQ(range.max_text, row.max_after);
  }
}

TEST(GrmXYRange, EvenValueRuleStopsOnFractionsAndText) {
  EXPECT_EQ(Even_XY_Text("3"), "4");
  EXPECT_EQ(Even_XY_Text("13"), "14");
  EXPECT_EQ(Even_XY_Text("4"), std::nullopt);
  // A fraction never becomes even by adding 1: it stays as typed.
  EXPECT_EQ(Even_XY_Text("2.5"), std::nullopt);
  EXPECT_EQ(Even_XY_Text("11.5"), std::nullopt);
  EXPECT_EQ(Even_XY_Text("abc"), std::nullopt);
  EXPECT_EQ(Even_XY_Text(""), std::nullopt);
  EXPECT_EQ(Initial_XY_Maximum_Text(24), "12");
  EXPECT_EQ(Initial_XY_Maximum_Text(23), "11.5");
  EXPECT_EQ(Even_XY_Text(Initial_XY_Maximum_Text(26)), "14");
}

TEST(GrmCurves, VelocityAnalysisIsStraightWithTheRefractorSlope) {
  const ProjectModel model = test_lines::grm_line();
  const GrmCurves out = GRM_Curves(model, {.function = GrmFunction::kVelocity,
                                           .xy_min = 2,
                                           .xy_max = 12,
                                           .shift_factor = 3,
                                           .time_factor = 1});
  ASSERT_FALSE(out.failed);
  ASSERT_EQ(out.curves.size(), 6u);
  const double tg = test_lines::grm_time_depth_ms();
  for (const GrmCurve& curve : out.curves) {
    SCOPED_TRACE(curve.xy);
    const int h = curve.xy / 2;
    EXPECT_DOUBLE_EQ(curve.lift, 3.0 * (curve.xy / 2));
    EXPECT_FLOAT_EQ(curve.distance, 5.0f * curve.xy);
    ASSERT_EQ(curve.points.size(), static_cast<std::size_t>(24 - 2 * h));
    for (std::size_t i = 0; i < curve.points.size(); ++i) {
      // Receiver j = h + 1 + i at 5 (j - 1) m; T(v) = tg + (x - xA) / V3.
      const double x = 5.0 * (h + static_cast<double>(i));
      EXPECT_NEAR(curve.points[i].x, 96 * x / 115, 1e-4);
      EXPECT_NEAR(curve.points[i].y, tg + (x + 100) / 3 + curve.lift, 1e-3);
    }
  }
}

TEST(GrmCurves, TimeDepthIsFlatAtTheTimeDepth) {
  const ProjectModel model = test_lines::grm_line();
  const GrmCurves out = GRM_Curves(model, {.function = GrmFunction::kTimeDepth,
                                           .xy_min = 2,
                                           .xy_max = 12,
                                           .shift_factor = 2.7,
                                           .time_factor = 0.5});
  ASSERT_EQ(out.curves.size(), 6u);
  EXPECT_NEAR(test_lines::grm_time_depth_ms(), 10.246, 1e-3);
  for (const GrmCurve& curve : out.curves) {
    SCOPED_TRACE(curve.xy);
    // A factor of 2.7 lifts by 2 a curve.
    EXPECT_DOUBLE_EQ(curve.lift, 2.0 * (curve.xy / 2));
    ASSERT_FALSE(curve.points.empty());
    for (const GrmPoint& p : curve.points) EXPECT_NEAR(p.y, 10.246 / 0.5 + curve.lift, 0.02);
  }
  ASSERT_TRUE(out.last_velocity);
  EXPECT_NEAR(*out.last_velocity, 3000, 1);
  // The XY = 0 curve is the delay time halved.
  ASSERT_EQ(out.zero_curve.size(), 24u);
  EXPECT_NEAR(out.zero_curve[0].y, 10.246 / 0.5, 1e-3);
}

TEST(GrmCurves, NoReferenceVelocityGivesNoPointRatherThanTheLastOne) {
  ProjectModel model = test_lines::grm_line();
  // Receivers 4 and 6 (the pair of receiver 5 at XY 2) get equal Tay - Tbx.
  model.GRM_Table(grm_row::kTay, 6) = value_of(model.GRM_Table(grm_row::kTay, 4));
  model.GRM_Table(grm_row::kTbx, 6) = value_of(model.GRM_Table(grm_row::kTbx, 4));
  const GrmCurves out = GRM_Curves(
      model, {.function = GrmFunction::kTimeDepth, .xy_min = 2, .xy_max = 2, .time_factor = 1});
  ASSERT_EQ(out.curves.size(), 1u);
  const std::vector<GrmPoint>& points = out.curves[0].points;
  const double x5 = 96 * 20.0 / 115;
  EXPECT_TRUE(std::none_of(points.begin(), points.end(),
                           [x5](const GrmPoint& p) { return std::abs(p.x - x5) < 1e-6; }));
}

TEST(GrmCurves, ZeroVelocityCurveOffsetAndFailures) {
  ProjectModel model = test_lines::make_line(4, 10, {0, 30});
  for (int r = 1; r <= 4; ++r) {
    model.GRM_Table(grm_row::kTay, r) = 10.0;
    model.GRM_Table(grm_row::kTbx, r) = 50.0 - 10 * r;  // Tay - Tbx from -30 to 10
  }
  model.GRM_Table(grm_row::kTbx, 1) = 50.0;  // -40: the lowest
  GrmCurves out =
      GRM_Curves(model, {.xy_min = 2, .xy_max = 2, .shift_factor = 3, .time_factor = 1});
  ASSERT_EQ(out.zero_curve.size(), 4u);
  EXPECT_DOUBLE_EQ(out.zero_curve[0].y, 0.5 * -40 + 25 + 3);
  for (int r = 1; r <= 4; ++r) model.GRM_Table(grm_row::kTbx, r) = 5.0;
  out = GRM_Curves(model, {.xy_min = 2, .xy_max = 2, .time_factor = 1});
  EXPECT_DOUBLE_EQ(out.zero_curve[0].y, 0.5 * 5 - 15);
  EXPECT_TRUE(GRM_Curves(model, {.xy_min = 2, .xy_max = 2, .time_factor = 0}).failed);
}

int coloured_lines(const ChartOps& ops, ChartColour colour) {
  return static_cast<int>(std::count_if(ops.begin(), ops.end(), [colour](const ChartOp& op) {
    return op.kind == ChartOpKind::kLine && op.colour == colour;
  }));
}

bool has_text(const ChartOps& ops, std::string_view text) {
  return std::any_of(ops.begin(), ops.end(), [text](const ChartOp& op) {
    return op.kind == ChartOpKind::kText && op.text == text;
  });
}

TEST(GrmDrawing, OnlyTheEightColouredSpacingsAreDrawn) {
  ProjectModel model = test_lines::make_line(48, 5, {0, 235});
  for (int r = 1; r <= 48; ++r) {
    model.GRM_Table(grm_row::kTay, r) = 20.0 + r;
    model.GRM_Table(grm_row::kTbx, r) = 80.0 - r;
  }
  model.Total_Time = 100.0;
  const GrmCurves curves = GRM_Curves(model, {.xy_min = 2, .xy_max = 20, .time_factor = 1});
  ASSERT_EQ(curves.curves.size(), 10u);
  const GrmDrawing drawing = Plan_GRM_Drawing(curves, {.length_unit = "meters"});
  EXPECT_TRUE(drawing.page.empty());
  for (int xy = 2; xy <= 16; xy += 2) {
    SCOPED_TRACE(xy);
    const ChartColour colour = *GRM_XY_Colour(xy);
    // The curve's segments and its legend line (and, in black, the XY = 0
    // legend's line).
    EXPECT_EQ(coloured_lines(drawing.chart, colour), 48 - xy + (xy == 14 ? 1 : 0));
    EXPECT_TRUE(has_text(drawing.chart, " XY= " + std::to_string(5 * xy) + " meters"));
  }
  EXPECT_FALSE(GRM_XY_Colour(18));
  EXPECT_FALSE(GRM_XY_Colour(3));
  EXPECT_FALSE(has_text(drawing.chart, " XY= 90 meters"));
  EXPECT_TRUE(has_text(drawing.chart, "GRM Velocity function"));
  EXPECT_TRUE(has_text(drawing.chart, " XY= 0 meters"));
  // The legend of XY 2 at 96, of XY 16 at 68.
  const auto legend = [&](ChartColour colour) {
    return std::find_if(drawing.chart.begin(), drawing.chart.end(), [colour](const ChartOp& op) {
      return op.kind == ChartOpKind::kLine && op.colour == colour && op.x1 == 10;
    });
  };
  EXPECT_DOUBLE_EQ(legend(0x0000FF)->y1, 96);
  EXPECT_DOUBLE_EQ(legend(0xFF8080)->y1, 68);
}

TEST(GrmDrawing, PrintingExchangesTheAxesAndKeepsTheDelayCurveOnTheChart) {
  const ProjectModel model = test_lines::grm_line();
  const GrmCurves velocity = GRM_Curves(model, {.xy_min = 2, .xy_max = 2, .time_factor = 1});
  const GrmDrawing printed = Plan_GRM_Drawing(velocity, {.printing = true});
  EXPECT_TRUE(printed.chart.empty());
  const auto first_dot =
      std::find_if(printed.page.begin(), printed.page.end(),
                   [](const ChartOp& op) { return op.kind == ChartOpKind::kCircle; });
  ASSERT_NE(first_dot, printed.page.end());
  EXPECT_DOUBLE_EQ(first_dot->x1, velocity.curves[0].points[0].y);
  EXPECT_DOUBLE_EQ(first_dot->y1, velocity.curves[0].points[0].x);
  EXPECT_TRUE(has_text(printed.page, "  XY= 10 meters"));
  EXPECT_TRUE(has_text(printed.page, " T(v)= (Tay - Tbx + Tab) / 2)"));

  const GrmCurves depth = GRM_Curves(
      model, {.function = GrmFunction::kTimeDepth, .xy_min = 2, .xy_max = 2, .time_factor = 1});
  const GrmDrawing split =
      Plan_GRM_Drawing(depth, {.function = GrmFunction::kTimeDepth, .printing = true});
  EXPECT_TRUE(has_text(split.chart, " GRM Time depth curves"));
  EXPECT_TRUE(has_text(split.chart, " XY= 0 meters"));
  EXPECT_FALSE(has_text(split.chart, "  XY= 10 meters"));
  EXPECT_TRUE(has_text(split.page, "  XY= 10 meters"));
  EXPECT_EQ(coloured_lines(split.chart, kChartBlack), 1 + 23);  // legend and delay curve
}

}  // namespace
}  // namespace kv16
