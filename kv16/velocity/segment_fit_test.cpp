#include "kv16/velocity/segment_fit.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kv16/traveltime/test_lines.h"

namespace kv16 {
namespace {

// A 96 m line with a receiver every metre (receiver r at r - 1 m), so chart
// x equals the distance, and one shot at `shot_at`.
ProjectModel metre_line(double shot_at) {
  return test_lines::make_line(97, 1, {shot_at});
}

void pick(ProjectModel& model, double distance, double time) {
  model.Picks(1, static_cast<int>(distance) + 1) = static_cast<float>(time);
}

int16_t receiver_at(double distance) {
  return static_cast<int16_t>(distance + 1);
}

TEST(SegmentFit, LeastSquaresWorkedExampleAndExactRefraction) {
  ProjectModel model = metre_line(0);
  pick(model, 4, 10);
  pick(model, 5, 12);
  pick(model, 6, 14);
  SegmentFitView view;
  SegmentFitResult fit = Fit_Segment_Velocity(model, 1, receiver_at(4), receiver_at(6), " ", view);
  EXPECT_EQ(fit.method, FitMethod::kLeastSquares);
  EXPECT_EQ(fit.velocity, 500);
  EXPECT_DOUBLE_EQ(fit.intercept_time, 2.0);
  EXPECT_EQ(fit.correlation, 1);
  EXPECT_FALSE(fit.message);

  // Head waves t = x / 2000 + 19.375 ms from 40 to 60 m: binary-exact
  // times, so the floors give 2000 and 19.3 rather than 1999 and 19.4.
  ProjectModel refracted = metre_line(0);
  for (int x = 40; x <= 60; ++x) pick(refracted, x, x / 2.0 + 19.375);
  fit = Fit_Segment_Velocity(refracted, 1, receiver_at(40), receiver_at(60), " ", view);
  EXPECT_EQ(fit.velocity, 2000);
  EXPECT_DOUBLE_EQ(fit.intercept_time, 19.3);
  EXPECT_EQ(fit.correlation, 1);
}

TEST(SegmentFit, DrawsTheCurveTheFitAndItsDottedExtensionToTheShot) {
  ProjectModel model = metre_line(0);
  pick(model, 4, 10);
  pick(model, 5, 12);
  pick(model, 6, 14);
  SegmentFitView view;
  view.time_factor = 2;
  view.dromo_state = 0;
  const SegmentFitResult fit =
      Fit_Segment_Velocity(model, 1, receiver_at(4), receiver_at(6), " ", view);
  EXPECT_TRUE(fit.scales_first);
  ASSERT_GE(fit.ops.size(), 2u);
  const ChartOp& segment = fit.ops[fit.ops.size() - 2];
  const ChartOp& extension = fit.ops.back();
  EXPECT_EQ(
      segment,
      (ChartOp{
          .kind = ChartOpKind::kLine, .x1 = 4, .y1 = 5, .x2 = 6, .y2 = 7, .colour = kChartBlack}));
  // b = 2 ms at the shot, drawn from the segment's near end.
  EXPECT_EQ(extension, (ChartOp{.kind = ChartOpKind::kLine,
                                .x1 = 4,
                                .y1 = 5,
                                .x2 = 0,
                                .y2 = 1,
                                .colour = 0x0000FF,
                                .style = ChartLineStyle::kDot}));
  // The shot's curve comes first, in blue.
  bool blue_curve = false;
  for (std::size_t i = 0; i + 2 < fit.ops.size(); ++i) {
    blue_curve = blue_curve || fit.ops[i].colour == ChartColour{0xFF0000};
  }
  EXPECT_TRUE(blue_curve);
}

TEST(SegmentFit, ShotBeyondTheLineTakesItsInterceptAtTheLineEnd) {
  ProjectModel model = metre_line(100);
  for (int x = 80; x <= 90; ++x) pick(model, x, (100 - x) / 2.0 + 5.05);
  SegmentFitView view;
  const SegmentFitResult fit =
      Fit_Segment_Velocity(model, 1, receiver_at(80), receiver_at(90), " ", view);
  EXPECT_EQ(fit.method, FitMethod::kLeastSquares);
  EXPECT_DOUBLE_EQ(fit.intercept_time, 7.0);  // 7.05 ms at chart x 96
  const ChartOp& extension = fit.ops.back();
  EXPECT_EQ(extension.style, ChartLineStyle::kDot);
  EXPECT_DOUBLE_EQ(extension.x1, 90);  // falling times: from the far end
  EXPECT_DOUBLE_EQ(extension.x2, 100);
  EXPECT_NEAR(extension.y2, 5.05, 1e-5);  // picks in single precision
}

TEST(SegmentFit, ReceiversAreClampedAndOrdered) {
  ProjectModel model = test_lines::make_line(24, 4, {0});
  model.Line_Length = 96;  // chart x = distance
  for (int r = 1; r <= 24; ++r) model.Picks(1, r) = static_cast<float>(10 + r);
  SegmentFitView view;
  struct Case {
    int16_t r1, r2, first, last;
  };
  for (const Case& c : std::vector<Case>{{9, 3, 3, 9}, {5, 0, 1, 5}, {80, 20, 20, 24}}) {
    const SegmentFitResult fit = Fit_Segment_Velocity(model, 1, c.r1, c.r2, " ", view);
    EXPECT_EQ(fit.first, c.first) << c.r1 << "," << c.r2;
    EXPECT_EQ(fit.last, c.last) << c.r1 << "," << c.r2;
    EXPECT_EQ(fit.velocity, 4000) << c.r1 << "," << c.r2;
  }
}

TEST(SegmentFit, OneReceiverAwayFromTheShotIsRefusedInTheQuickLabel) {
  ProjectModel model = metre_line(0);
  pick(model, 6, 12);
  SegmentFitView view;  // called from another window than the quick one
  const SegmentFitResult fit = Fit_Segment_Velocity(model, 1, 7, 7, "V2A", view);
  ASSERT_TRUE(fit.message);
  EXPECT_EQ(fit.message->text, "Impossible: Wrong receivers 7,7");
  EXPECT_EQ(fit.message->place, MessagePlace::kQuickLabel);
  EXPECT_FALSE(fit.velocity);
  EXPECT_FALSE(fit.method);
  EXPECT_EQ(fit.intercept_time, 0);
  EXPECT_TRUE(fit.ops.empty());
}

TEST(SegmentFit, AcrossTheShotAveragesTheSlantVelocities) {
  // Receivers every 2 m, the shot 3 m deep at 5 m between receivers 3 (4 m)
  // and 4 (6 m).
  ProjectModel model = test_lines::make_line(40, 2, {5});
  model.Shot_Depth[1] = 3;
  model.Picks(1, 3) = 10;
  model.Picks(1, 4) = 5;
  SegmentFitView view;
  // One receiver beside the shot: d1 / t1 = sqrt(10) m / 10 ms.
  SegmentFitResult fit = Fit_Segment_Velocity(model, 1, 3, 3, "V2A", view);
  EXPECT_EQ(fit.method, FitMethod::kAcrossShot);
  EXPECT_EQ(fit.velocity, std::floor(std::sqrt(10.0) / 0.010));
  EXPECT_FALSE(fit.correlation);
  for (const ChartOp& op : fit.ops) EXPECT_NE(op.colour, ChartColour{kChartBlack});

  // Both ends: floor((floor(316.2) + floor(632.4)) / 2).
  fit = Fit_Segment_Velocity(model, 1, 3, 4, "V2A", view);
  EXPECT_EQ(fit.velocity, std::floor((316.0 + 632.0) / 2));
  // No pick at r2: r2's slant distance over r1's time.
  model.Picks(1, 4) = 0;
  fit = Fit_Segment_Velocity(model, 1, 3, 4, "V2A", view);
  EXPECT_EQ(fit.velocity, 316);

  // "V1A" across the shot still fits through the shot point.
  model.Picks(1, 4) = 10;
  fit = Fit_Segment_Velocity(model, 1, 3, 4, "V1A", view);
  EXPECT_EQ(fit.method, FitMethod::kThroughShot);

  // No pick at r1: a box with the error icon.
  model.Picks(1, 3) = 0;
  fit = Fit_Segment_Velocity(model, 1, 3, 4, "V2A", view);
  ASSERT_TRUE(fit.message);
  EXPECT_EQ(*fit.message, (InterpretationMessage{"Impossible...", MessagePlace::kBox,
                                                 MessageIcon::kError, true}));
  EXPECT_FALSE(fit.velocity);
  EXPECT_TRUE(fit.ops.empty());
}

TEST(SegmentFit, ThroughTheShotForTheLayerOneFields) {
  ProjectModel model = metre_line(10);
  for (int x = 11; x <= 16; ++x) pick(model, x, 2.0 * (x - 10));  // 500 m/s
  SegmentFitView view;
  const SegmentFitResult fit =
      Fit_Segment_Velocity(model, 1, receiver_at(11), receiver_at(16), "V1B", view);
  EXPECT_EQ(fit.method, FitMethod::kThroughShot);
  EXPECT_EQ(fit.velocity, 500);
  EXPECT_EQ(fit.intercept_time, 0);
  EXPECT_EQ(fit.correlation, 1);
  EXPECT_DOUBLE_EQ(fit.ops.back().x2, 10);  // the extension ends at the shot, time 0
  EXPECT_DOUBLE_EQ(fit.ops.back().y2, 0);
}

TEST(SegmentFit, TooFewPicksGiveNoVelocity) {
  ProjectModel model = metre_line(0);
  pick(model, 12, 23.47);
  SegmentFitView view;
  // One pick: no slope, the intercept is the pick, the segment level.
  SegmentFitResult fit =
      Fit_Segment_Velocity(model, 1, receiver_at(10), receiver_at(14), " ", view);
  EXPECT_FALSE(fit.velocity);
  EXPECT_DOUBLE_EQ(fit.intercept_time, 23.4);
  EXPECT_FALSE(fit.message);
  const ChartOp& level = fit.ops.back();
  EXPECT_EQ(level.colour, ChartColour{kChartBlack});
  EXPECT_DOUBLE_EQ(level.y1, level.y2);

  // None: the quick label in mode "quick", a plain box otherwise.
  fit = Fit_Segment_Velocity(model, 1, receiver_at(20), receiver_at(30), " ", view);
  ASSERT_TRUE(fit.message);
  EXPECT_EQ(*fit.message, (InterpretationMessage{"Impossible calculation...", MessagePlace::kBox}));
  EXPECT_TRUE(fit.ops.empty());
  view.mode = "quick";
  fit = Fit_Segment_Velocity(model, 1, receiver_at(20), receiver_at(30), " ", view);
  ASSERT_TRUE(fit.message);
  EXPECT_EQ(fit.message->place, MessagePlace::kQuickLabel);
}

TEST(SegmentFit, VelocityAndCorrelationCuts) {
  for (const auto& [quotient, velocity] : std::vector<std::pair<double, double>>{
           {1234.5, 1234}, {-1234.5, 1235}, {1234.6, 1234}, {-1234.6, 1235}, {-1000, 1000}}) {
    EXPECT_EQ(Floored_Velocity(quotient), velocity) << quotient;
  }
  for (const auto& [value, cut] : std::vector<std::pair<double, double>>{
           {0.987654, 0.987}, {98.7654, 98.76}, {0.999999, 0.999}, {1, 1}, {0.00001, 0}}) {
    EXPECT_DOUBLE_EQ(Cut_Plain_Correlation(value), cut) << value;
  }
}

}  // namespace
}  // namespace kv16
