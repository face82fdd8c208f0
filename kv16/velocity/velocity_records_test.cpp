#include "kv16/velocity/velocity_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kv16/velocity/dip_formulas.h"
#include "kv16/velocity/segment_fit.h"
#include "kv16/velocity/theoretical_model.h"
#include "kv16/velocity/velocity_test_line.h"

namespace kv16 {
namespace {

TEST(RecordSide, FollowsTheShotAgainstBothReceivers) {
  const ProjectModel model = test_lines::velocity_test_line();
  struct Case {
    int16_t shot, r1, r2, previous, side;
  };
  // Shot 4 at 60 m; receivers 1 (2.5 m), 7 (32.5 m), 13 (62.5 m), 24.
  const Case cases[] = {
      {4, 1, 7, 0, kSideA},           // beyond both
      {4, 13, 24, 0, kSideB},         // before both
      {4, 7, 13, 0, kBothSides},      // between
      {4, 13, 7, 0, kBothSides},      // between, given backwards
      {2, 1, 7, kSideA, kBothSides},  // at 0
      {6, 1, 7, kSideB, kBothSides},  // at the line's end
      {1, 13, 24, 0, kBothSides},     // before the line
      {4, 30, 30, 0, kSideB},         // 30 is taken as 24 (117.5 m), after the shot
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Record_Side(model, c.shot, c.r1, c.r2, c.previous), c.side)
        << c.shot << " " << c.r1 << "-" << c.r2;
  }
}

TEST(RecordSide, AShotOnAReceiverKeepsThePreviousSide) {
  ProjectModel model = test_lines::velocity_test_line();
  model.Shot_Position[4] = 32.5;  // on receiver 7
  EXPECT_EQ(Record_Side(model, 4, 7, 13, kSideB), kSideB);
  EXPECT_EQ(Record_Side(model, 4, 1, 7, kSideA), kSideA);
}

TEST(RegressionSide, ComparesTheShotWithTheFirstReceiver) {
  const ProjectModel model = test_lines::velocity_test_line();
  EXPECT_EQ(Regression_Side(model, 4, 1), kSideA);
  EXPECT_EQ(Regression_Side(model, 4, 13), kSideB);
  EXPECT_EQ(Regression_Side(model, 2, 1), kSideB);  // at 0, not beyond 2.5 m
}

TEST(TwoPointSide, TheTimeRisingToTheLeftIsSideA) {
  struct Case {
    double x1, t1, x2, t2, shot;
    int16_t side;
  };
  const Case cases[] = {
      {10, 40, 110, 90, 60, kSideB},  // rising to the right
      {50, 45, 10, 65, 60, kSideA},   // drawn right to left, rising to the left
      {10, 65, 50, 45, 60, kSideA},   // the same line drawn the other way
      {110, 90, 10, 40, 60, kSideB},      {10, 40, 10, 90, 60, 7},  // vertical: kept
      {10, 40, 110, 40, 60, 7},                                     // horizontal: kept
      {10, 40, 110, 90, 0, kBothSides},   {10, 40, 110, 90, 120, kBothSides},
      {10, 40, 110, 90, -30, kBothSides},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Two_Point_Side(c.x1, c.t1, c.x2, c.t2, c.shot, 120, 7), c.side)
        << c.x1 << "," << c.t1 << " -> " << c.x2 << "," << c.t2;
  }
}

TEST(LayerRecordStore, StoresOnItsSideOnly) {
  ProjectModel model = test_lines::velocity_test_line();
  ASSERT_TRUE(Store_Layer_Record(
      model, {.shot = 4, .layer = 3, .velocity = 1234.5, .intercept = 12.5, .side = kSideA}));
  EXPECT_EQ(model.Velocity_A(4, 3), 1234);
  EXPECT_EQ(model.Intercept_A(4, 2), 12.5);
  EXPECT_EQ(model.Velocity_B(4, 3), 0);
  EXPECT_FALSE(model.Intercept_B(4, 2).has_value());

  ASSERT_TRUE(Store_Layer_Record(
      model, {.shot = 2, .layer = 2, .velocity = 1235.5, .intercept = 38.7, .side = kBothSides}));
  EXPECT_EQ(model.Velocity_A(2, 2), 1236);
  EXPECT_EQ(model.Velocity_B(2, 2), 1236);
  EXPECT_EQ(model.Intercept_A(2, 1), 38.7);
  EXPECT_EQ(model.Intercept_B(2, 1), 38.7);

  // Layer 1 has no intercept time.
  ASSERT_TRUE(Store_Layer_Record(
      model, {.shot = 3, .layer = 1, .velocity = 500, .intercept = 9, .side = kSideB}));
  EXPECT_EQ(model.Velocity_B(3, 1), 500);
  EXPECT_FALSE(model.Intercept_B(3, 0).has_value());
}

TEST(LayerRecordStore, ZeroClearsTheLayerAndNoInterceptKeepsTheStoredOne) {
  ProjectModel model = test_lines::velocity_test_line();
  ASSERT_TRUE(Store_Layer_Record(
      model, {.shot = 4, .layer = 2, .velocity = 2000, .intercept = 38.7, .side = kBothSides}));
  // A velocity-only store leaves the intercepts as they are.
  ASSERT_TRUE(Store_Layer_Record(
      model,
      {.shot = 4, .layer = 2, .velocity = 2100, .intercept = std::nullopt, .side = kBothSides}));
  EXPECT_EQ(model.Velocity_A(4, 2), 2100);
  EXPECT_EQ(model.Intercept_A(4, 1), 38.7);
  EXPECT_EQ(model.Intercept_B(4, 1), 38.7);
  // A velocity of 0 clears the layer.
  EXPECT_EQ(Check_Layer_Record(
                model, {.shot = 4, .layer = 2, .velocity = 0, .intercept = 0, .side = kSideA}),
            std::nullopt);
  ASSERT_TRUE(Store_Layer_Record(
      model, {.shot = 4, .layer = 2, .velocity = 0.4, .intercept = 0, .side = kSideA}));
  EXPECT_EQ(model.Velocity_A(4, 2), 0);
  EXPECT_EQ(model.Velocity_B(4, 2), 2100);
}

TEST(LayerRecordStore, RefusesWhatItCannotStoreAndChangesNothing) {
  const ProjectModel before = test_lines::velocity_test_line();
  const LayerRecord good{
      .shot = 4, .layer = 2, .velocity = 2000, .intercept = 38.7, .side = kSideA};
  struct Case {
    LayerRecord record;
    const char* why;
  };
  std::vector<Case> cases;
  auto bad = good;
  bad.shot = 0;
  cases.push_back({bad, "Wrong Shot number ..."});
  bad = good;
  bad.shot = 8;
  cases.push_back({bad, "Wrong Shot number ..."});
  bad = good;
  bad.layer = 6;
  cases.push_back({bad, "Layer number missing (1 to 5)..."});
  bad = good;
  bad.layer = 0;
  cases.push_back({bad, "Layer number missing (1 to 5)..."});
  bad = good;
  bad.velocity = 32768;  // its intercept is not kept either
  cases.push_back({bad, "Velocity out of range (1 to 32767)..."});
  bad = good;
  bad.velocity = -1;
  cases.push_back({bad, "Velocity out of range (1 to 32767)..."});
  bad = good;
  bad.side = 0;
  cases.push_back({bad, "No side for this branch: choose the receivers or draw the line again..."});
  for (const Case& c : cases) {
    ProjectModel model = before;
    EXPECT_EQ(Check_Layer_Record(model, c.record).value_or(""), c.why);
    EXPECT_FALSE(Store_Layer_Record(model, c.record));
    EXPECT_EQ(model, before) << c.why;
  }
}

// The acceptance line through the real fit: the apparent velocity and the
// intercept of the head wave.
TEST(SegmentFitOnTheTestLine, GivesTheRefractorVelocityAndIntercept) {
  const ProjectModel model = test_lines::velocity_test_line();
  SegmentFitView view;
  const SegmentFitResult fit = Fit_Segment_Velocity(model, 4, 1, 7, "", view);
  ASSERT_TRUE(fit.velocity);
  EXPECT_EQ(*fit.velocity, 2000);
  EXPECT_NEAR(fit.intercept_time, 38.7, 1e-9);
  EXPECT_EQ(Record_Side(model, 4, 1, 7, 0), kSideA);

  const SegmentFitResult from_zero = Fit_Segment_Velocity(model, 2, 7, 24, "", view);
  ASSERT_TRUE(from_zero.velocity);
  EXPECT_GE(*from_zero.velocity, 1999);
  EXPECT_LE(*from_zero.velocity, 2000);
  EXPECT_NEAR(from_zero.intercept_time, 38.7, 1e-9);
  EXPECT_EQ(Record_Side(model, 2, 7, 24, 0), kBothSides);
}

TEST(SegmentFitOnTheTestLine, LeftOutReceiversPlayNoPart) {
  ProjectModel model = test_lines::velocity_test_line();
  model.Picks(4, 3) += 6;  // a bad pick
  SegmentFitView view;
  const SegmentFitResult spoilt = Fit_Segment_Velocity(model, 4, 1, 7, "", view);
  const std::vector<int16_t> out = {3};
  const SegmentFitResult mended = Fit_Segment_Velocity(model, 4, 1, 7, "", view, out);
  EXPECT_NE(spoilt.velocity, mended.velocity);
  EXPECT_EQ(mended.velocity, 2000);
  EXPECT_NEAR(mended.intercept_time, 38.7, 1e-9);
  // The through-shot fit leaves them out as well.
  const SegmentFitResult direct = Fit_Segment_Velocity(model, 4, 10, 12, "V1A", view);
  model.Picks(4, 11) += 5;
  const std::vector<int16_t> eleven = {11};
  EXPECT_EQ(Fit_Segment_Velocity(model, 4, 10, 12, "V1A", view, eleven).velocity, direct.velocity);
}

TEST(SegmentAcrossShot, TellsTheRunThroughTheShot) {
  const ProjectModel model = test_lines::velocity_test_line();
  EXPECT_EQ(Segment_Across_Shot(model, 4, 10, 14), true);  // 47.5 .. 67.5 m around 60 m
  EXPECT_EQ(Segment_Across_Shot(model, 4, 1, 7), false);
  EXPECT_EQ(Segment_Across_Shot(model, 2, 1, 1), true);  // shot at 0, receiver 1
  EXPECT_EQ(Segment_Across_Shot(model, 4, 3, 3), std::nullopt);
}

TEST(DipFormulas, ApparentVelocitiesAndTheRoundTrip) {
  const ApparentVelocities five = Dip_Apparent_Velocities(500, 1000, 5);
  EXPECT_EQ(five.down_dip, 872);
  EXPECT_EQ(five.up_dip, 1183);
  EXPECT_FALSE(five.v2_raised);
  EXPECT_EQ(Dip_Angle(500, 1183, 872), 5);
  EXPECT_EQ(Dip_Angle(500, 872, 1183), -5);

  const ApparentVelocities flat = Dip_Apparent_Velocities(500, 1000, 0);
  EXPECT_EQ(flat.down_dip, 1000);
  EXPECT_EQ(flat.up_dip, 1000);

  // Beyond the critical angle no head wave comes up-dip.
  const ApparentVelocities steep = Dip_Apparent_Velocities(500, 1000, 40);
  EXPECT_EQ(steep.down_dip, 532);
  EXPECT_EQ(steep.up_dip, std::nullopt);
  EXPECT_EQ(Dip_Apparent_Velocities(500, 1000, 30).up_dip, std::nullopt);

  const ApparentVelocities equal = Dip_Apparent_Velocities(1000, 1000, 0);
  EXPECT_TRUE(equal.v2_raised);
  EXPECT_EQ(equal.down_dip, 1001);

  // The dip window's defaults.
  EXPECT_EQ(Dip_Angle(500, 2000, 2500), -1);
  EXPECT_EQ(Dip_Angle(500, 2500, 2000), 1);
  // A velocity not above V1 has no head wave.
  EXPECT_EQ(Dip_Angle(500, 400, 2000), std::nullopt);
  EXPECT_EQ(Dip_Angle(500, 2000, 500), std::nullopt);
  EXPECT_EQ(Dip_Angle(0, 2000, 2500), std::nullopt);
}

TheoreticalModelInput three_layers(double depth) {
  return {.shot_position = 0,
          .shot_depth = depth,
          .velocities = {500, 1500, 3000, 0, 0},
          .thicknesses = {3, 7.5, 0, 0},
          .line_length = 120,
          .time_factor = 1};
}

TEST(TheoreticalModel, InterceptsFollowTheTextbook) {
  TheoreticalModelInput defaults{.shot_position = 0,
                                 .shot_depth = 0,
                                 .velocities = {500, 2000, 5000, 0, 0},
                                 .thicknesses = {2.68, 10.6, 0, 0},
                                 .line_length = 120,
                                 .time_factor = 1};
  const auto model = Theoretical_Model(defaults);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->layers, 3);
  EXPECT_EQ(model->intercepts[0], 10);
  EXPECT_EQ(model->intercepts[1], 20);

  const auto shallow = Theoretical_Model(three_layers(0));
  ASSERT_TRUE(shallow);
  EXPECT_EQ(shallow->intercepts[0], 11);  // 11.31
  EXPECT_EQ(shallow->intercepts[1], 20);  // 11.83 + 8.66 = 20.49, rounded once
  const auto buried = Theoretical_Model(three_layers(2));
  ASSERT_TRUE(buried);
  EXPECT_EQ(buried->intercepts[0], 8);
  EXPECT_EQ(buried->intercepts[1], 17);

  // The layers end at the first empty velocity.
  TheoreticalModelInput gap = defaults;
  gap.velocities = {500, 2000, 0, 4000, 0};
  EXPECT_EQ(Theoretical_Model(gap)->layers, 2);
  gap.velocities = {500, 0, 0, 0, 0};
  EXPECT_EQ(Theoretical_Model(gap)->layers, 1);
  gap.line_length = 0;
  EXPECT_EQ(Theoretical_Model(gap), std::nullopt);
}

// The time of the lowest model line at a chart x.
double lowest_line_ms(const ChartOps& ops, double x, double time_factor) {
  double best = 1e9;
  for (std::size_t i = 1; i < ops.size(); ++i) {
    const ChartOp& op = ops[i];
    const double lo = std::min(op.x1, op.x2), hi = std::max(op.x1, op.x2);
    if (x < lo || x > hi || op.x1 == op.x2) continue;
    const double y = op.y1 + (op.y2 - op.y1) * (x - op.x1) / (op.x2 - op.x1);
    best = std::min(best, y * time_factor);
  }
  return best;
}

TEST(TheoreticalModel, LinesFollowTheBuriedShotsFirstArrivals) {
  TheoreticalModelInput input = three_layers(2);
  input.shot_position = 60;
  input.time_factor = 2;
  const auto model = Theoretical_Model(input);
  ASSERT_TRUE(model);
  // Marker, then two lines per wave, dash-dot-dot in the chosen colour.
  ASSERT_EQ(model->ops.size(), 7u);
  EXPECT_EQ(model->ops[0].x1, 48);
  for (const ChartOp& op : model->ops) {
    EXPECT_EQ(op.style, ChartLineStyle::kDashDotDot);
    EXPECT_EQ(op.colour, kChartBlack);
  }
  // First arrivals of a shot 2 m deep in the 3 m first layer: the head wave
  // of refractor n is x / V(n+1) + its intercept time less the shot's part.
  const double v[] = {500, 1500, 3000};
  const double z[] = {3, 7.5};
  const auto head = [&](int n, double x) {
    double t = 0;
    for (int j = 0; j < n; ++j) {
      t += 2 * z[j] * std::cos(std::asin(v[j] / v[n])) / v[j];
    }
    t -= 2 * std::cos(std::asin(v[0] / v[n])) / v[0];
    return x / v[n] * 1000 + t * 1000;
  };
  for (double x = 20; x <= 60; x += 5) {
    const double arrival = std::min(head(1, x), head(2, x));
    for (const double side : {-1.0, 1.0}) {
      const double chart_x = 96.0 * (60 + side * x) / 120;
      EXPECT_NEAR(lowest_line_ms(model->ops, chart_x, 2), arrival, 0.5) << x;
    }
  }
}

TEST(TheoreticalModel, AShotAtAnEndDrawsOneSide) {
  TheoreticalModelInput input = three_layers(0);
  const auto left_end = Theoretical_Model(input);
  ASSERT_EQ(left_end->ops.size(), 4u);  // marker and three right-hand lines
  for (std::size_t i = 1; i < 4; ++i) EXPECT_GT(left_end->ops[i].x2, 0);
  input.shot_position = 120;
  const auto right_end = Theoretical_Model(input);
  ASSERT_EQ(right_end->ops.size(), 4u);
  EXPECT_EQ(right_end->ops[0].x1, 96);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_LT(right_end->ops[i].x2, 96);
  EXPECT_EQ(Theoretical_Depths({2.68, 10.6, 1, 0}), (std::array<double, 3>{13.28, 14.28, 14.28}));
}

}  // namespace
}  // namespace kv16
