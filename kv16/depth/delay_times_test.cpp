#include "kv16/depth/delay_times.h"

#include <cmath>

#include <gtest/gtest.h>

#include "kv16/depth/abc_receivers.h"
#include "kv16/depth/depth_test_lines.h"

namespace kv16 {
namespace {

using namespace receiver_row;

// 24 receivers 5 m apart on a 120 m line, shots at -30, 0, 30, 60, 90, 120
// and 150 m, 500 over 2000 m/s, the refractor 10 m down.
const depth_test::Layers kTwoLayers{.v = {500, 2000}, .thickness = {10}};
constexpr double kTimeFactor = 1.5;

ProjectModel synthetic_line(double shot_depth = 0) {
  ProjectModel model = depth_test::make_layered_line(
      24, 5, 2.5, 120, {-30, 0, 30, 60, 90, 120, 150}, kTwoLayers, shot_depth);
  for (int shot = 1; shot <= model.Nb_Shots; ++shot) {
    for (int k : {1, 2}) {
      model.Velocity_A(shot, k) = static_cast<int16_t>(kTwoLayers.v[k - 1]);
      model.Velocity_B(shot, k) = static_cast<int16_t>(kTwoLayers.v[k - 1]);
    }
  }
  return model;
}

// The offset shots lined up with the end shots: 30 m more at 2000 m/s is
// 15 ms, 10 chart units at the time factor 1.5.
DelayPairs lined_up() {
  return DelayPairs{.fixed_left = 2,
                    .moving_left = 1,
                    .fixed_right = 6,
                    .moving_right = 7,
                    .translation_left = 10,
                    .translation_right = 10};
}

double total_time(double shot_depth) {
  return depth_test::first_break(kTwoLayers, 120, shot_depth);
}

TEST(DelayTimes, LinedUpOffsetShotsGiveTheDelayUnderEveryReceiver) {
  ProjectModel model = synthetic_line();
  const DelayResult result =
      Compute_Delay_Times(model, lined_up(), std::nullopt, total_time(0), kTimeFactor);
  ASSERT_FALSE(result.refusal);
  EXPECT_TRUE(result.without_pick.empty());
  const double intercept = 2 * 10 * std::cos(std::asin(0.25)) / 500 * 1000;  // 38.73 ms
  for (int r = 1; r <= 24; ++r) {
    SCOPED_TRACE(r);
    const double d = model.Receiver_Table(kDistance, r);
    EXPECT_GE(model.Receiver_Table(kDelayTime, r), 38.7f);
    EXPECT_LE(model.Receiver_Table(kDelayTime, r), 38.8f);
    EXPECT_NEAR(value_of(model.GRM_Table(grm_row::kTay, r)), intercept + d / 2, 0.01);
    EXPECT_NEAR(value_of(model.GRM_Table(grm_row::kTbx, r)), intercept + (120 - d) / 2, 0.01);
  }
  // The marks: one magenta circle and its whole-ms label per receiver.
  const ChartOps marks = Plan_Delay_Marks(result, kTimeFactor);
  ASSERT_EQ(marks.size(), 48u);
  EXPECT_EQ(marks[0].kind, ChartOpKind::kCircle);
  EXPECT_NEAR(marks[0].y1, 38.73 / kTimeFactor, 0.01);
  EXPECT_EQ(marks[1].text, " 39");
}

TEST(DelayTimes, DelaysThenAbcDepthsFromShotsOnTheSurfaceAndBuried) {
  for (const double depth : {0.0, 2.0}) {
    SCOPED_TRACE(depth);
    ProjectModel model = synthetic_line(depth);
    Compute_Delay_Times(model, lined_up(), std::nullopt, total_time(depth), kTimeFactor);
    const InterpolationResult interpolated = Interpolate_Shot_Values(model, 2);
    ASSERT_TRUE(interpolated.written);
    EXPECT_FALSE(interpolated.message);
    Compute_Receiver_Depths(model, Repair_Delay_Times(model), 2, depth);
    for (int r = 1; r <= 24; ++r) {
      SCOPED_TRACE(r);
      EXPECT_EQ(model.Receiver_Table(kV1, r), 500);
      EXPECT_EQ(model.Receiver_Table(kV2, r), 2000);
      EXPECT_NEAR(model.Receiver_Table(kBedrockDepth, r), 10.0, 0.05);
    }
  }
}

TEST(DelayTimes, EndShotsReplaceTheOffsetsOverTheBedrockPortion) {
  ProjectModel model = synthetic_line();
  const double t = total_time(0);
  Compute_Delay_Times(model, lined_up(), EndShotRule{.first = 1, .last = 24}, t, kTimeFactor);
  for (const int r : {1, 12, 24}) {
    const double sum = model.Picks(2, r) + model.Picks(6, r) - t;
    EXPECT_NEAR(model.Receiver_Table(kDelayTime, r), sum > 0 ? std::floor(sum * 10) / 10 : 0, 1e-4)
        << r;
  }
  // Receivers up to f take the left offset and the right end shot, from l
  // on the left end shot and the right offset; f and l themselves the end
  // shots.
  model = synthetic_line();
  Compute_Delay_Times(model, lined_up(), EndShotRule{.first = 5, .last = 20}, t, kTimeFactor);
  const double a_left = model.Picks(1, 3) - 10 * kTimeFactor;
  EXPECT_NEAR(model.Receiver_Table(kDelayTime, 3),
              std::floor((a_left + model.Picks(6, 3) - t) * 10) / 10, 1e-4);
  EXPECT_NEAR(model.Receiver_Table(kDelayTime, 5),
              std::floor((model.Picks(2, 5) + model.Picks(6, 5) - t) * 10) / 10, 1e-4);
}

TEST(DelayTimes, AMissingPickGivesNoDelay) {
  ProjectModel model = synthetic_line();
  model.Picks(1, 7) = 0;  // the left offset missed receiver 7
  model.Receiver_Table(kDelayTime, 7) = 55;
  model.GRM_Table(grm_row::kTay, 7) = 60;
  const DelayResult result =
      Compute_Delay_Times(model, lined_up(), std::nullopt, total_time(0), kTimeFactor);
  EXPECT_EQ(result.without_pick, std::vector<int>{7});
  EXPECT_EQ(model.Receiver_Table(kDelayTime, 7), 0);
  EXPECT_FALSE(model.GRM_Table(grm_row::kTay, 7).has_value());
  EXPECT_FALSE(model.GRM_Table(grm_row::kTbx, 7).has_value());
  EXPECT_GT(model.Receiver_Table(kDelayTime, 8), 38);
  EXPECT_EQ(Plan_Delay_Marks(result, kTimeFactor).size(), 46u);  // none at receiver 7
}

TEST(DelayTimes, RefusalsWriteNothing) {
  struct Case {
    const char* name;
    DelayPairs pairs;
    double total;
  };
  DelayPairs no_right = lined_up();
  no_right.fixed_right = 0;
  DelayPairs beyond = lined_up();
  beyond.moving_right = 8;
  const Case cases[] = {
      {.name = "total time 0", .pairs = lined_up(), .total = 0},
      {.name = "shot 0", .pairs = no_right, .total = 98},
      {.name = "shot beyond the project", .pairs = beyond, .total = 98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectModel model = synthetic_line();
    model.Receiver_Table(kDelayTime, 3) = 12.5;
    const DelayResult result = Compute_Delay_Times(model, c.pairs, std::nullopt, c.total, 1.5);
    EXPECT_TRUE(result.refusal);
    EXPECT_EQ(model.Receiver_Table(kDelayTime, 3), 12.5f);
  }
}

TEST(DelayTimes, ScrollBarsTotalTimeAndAnswers) {
  EXPECT_EQ(Shift_Of_Scroll(-100), -25);
  EXPECT_EQ(Shift_Of_Scroll(250), 62.5);
  EXPECT_EQ(Shift_Of_Scroll(400), 62.5);  // beyond the bar's range
  EXPECT_EQ(Total_Time_Line_Of_Scroll(0), 100);
  EXPECT_EQ(Total_Time_Line_Of_Scroll(137), 65.75);
  EXPECT_DOUBLE_EQ(Total_Time_Of_Line(65.75, 1.5), 98.62);  // cut, not rounded
  EXPECT_DOUBLE_EQ(Total_Time_Of_Line(20.2, 1), 20.2);
  // Starting from a project's total time: the nearest line.
  EXPECT_EQ(Total_Scroll_Of_Time(98.73, 1.5), 137);
  EXPECT_EQ(Total_Scroll_Of_Time(0, 1.5), 0);
  EXPECT_EQ(Total_Scroll_Of_Time(500, 1), 0);

  struct Rule {
    double first, last;
    int want_first, want_last;
  };
  for (const Rule& r :
       {Rule{0, 0, 1, 24}, Rule{5, 30, 5, 24}, Rule{-1, 3, 1, 3}, Rule{4.5, 20.5, 4, 20}}) {
    const EndShotRule rule = End_Shot_Rule(r.first, r.last, 24);
    EXPECT_EQ(rule.first, r.want_first) << r.first;
    EXPECT_EQ(rule.last, r.want_last) << r.last;
  }
}

TEST(DelayTimes, GridColumnAndLayerCheck) {
  ProjectModel model = synthetic_line();
  model.Receiver_Table(kDelayTime, 1) = 38.7f;
  model.Receiver_Table(kDelayTime, 2) = 5.25f;
  const std::vector<GridCellText> cells = Delay_Cell_Texts(model);
  ASSERT_EQ(cells.size(), 24u);
  EXPECT_EQ(cells[0], (GridCellText{1, 10, "38.7"}));  // column Nb_Shots + 3
  EXPECT_EQ(cells[1].text, "05.3");
  EXPECT_EQ(cells[2].text, "00.0");

  EXPECT_FALSE(Layer_Count_Break(model));
  for (int r = 1; r <= 5; ++r) model.Receiver_Table(kV3, r) = 3000;
  EXPECT_EQ(Layer_Count_Break(model), 5);
}

}  // namespace
}  // namespace kv16
