#include "kv16/velocity/true_velocity.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "kv16/traveltime/test_lines.h"
#include "kv16/velocity/grm_velocity.h"

namespace kv16 {
namespace {

// Receivers 0, 10, 20 and 30 m on a line of 96 m (chart x = distance);
// differences -20, -10, 0 and 10 ms between shots 1 and 2.
ProjectModel worked_example() {
  ProjectModel model = test_lines::make_line(4, 10, {0, 96});
  model.Line_Length = 96;
  for (int r = 1; r <= 4; ++r) {
    model.Picks(1, r) = static_cast<float>(10 * r);
    model.Picks(2, r) = 30;
  }
  return model;
}

TEST(TrueVelocity, WorkedExampleWithItsMarks) {
  const ProjectModel model = worked_example();
  TrueVelocityInput input{.s1 = 2, .s2 = 1, .r1 = 4, .r2 = 1};
  TrueVelocityResult out = True_Velocity_Regression(model, input);
  // Shots and receivers put in order; d = picks of 1 - picks of 2.
  EXPECT_EQ(out.s1, 1);
  EXPECT_EQ(out.s2, 2);
  EXPECT_EQ(out.r1, 1);
  EXPECT_EQ(out.r2, 4);
  EXPECT_EQ(out.velocity, 2000);
  EXPECT_EQ(out.correlation, 1);
  EXPECT_DOUBLE_EQ(*out.y1, 40);
  EXPECT_DOUBLE_EQ(*out.y2, 55);
  ASSERT_EQ(out.marks.size(), 8u);
  EXPECT_EQ(out.marks[0], (ChartOp{.kind = ChartOpKind::kPoint, .x1 = 0, .y1 = 40}));
  EXPECT_EQ(
      out.marks[1],
      (ChartOp{.kind = ChartOpKind::kCircle, .x1 = 0, .y1 = 40, .colour = 0xFF0000, .size = 0.2}));

  // Print mode 2 marks nothing and gives the printed heights.
  input.marks = Mark_Target_Of(2);
  out = True_Velocity_Regression(model, input);
  EXPECT_TRUE(out.marks.empty());
  EXPECT_DOUBLE_EQ(*out.y1, 70 - 20 / 2 / 1.77);
  EXPECT_EQ(Mark_Target_Of(0), MarkTarget::kChart);
  EXPECT_EQ(Mark_Target_Of(1), MarkTarget::kPrinter);
}

TEST(TrueVelocity, LeftOutAndUnpickedReceiversTakeNoPart) {
  ProjectModel model = test_lines::make_line(8, 10, {0, 96});
  model.Line_Length = 96;
  for (int r = 1; r <= 8; ++r) {
    model.Picks(1, r) = static_cast<float>(10 * r);
    model.Picks(2, r) = 30;
  }
  model.Picks(1, 3) = 500;  // a wrong pick, left out
  model.Picks(2, 6) = 0;    // no pick
  // Five left-out receivers (0 matches none).
  const TrueVelocityInput input{.s1 = 1, .s2 = 2, .r1 = 1, .r2 = 8, .left_out = {0, 3, 0, 0, 0}};
  const TrueVelocityResult out = True_Velocity_Regression(model, input);
  EXPECT_EQ(out.used, 6);
  EXPECT_EQ(out.marks.size(), 12u);
  EXPECT_EQ(out.velocity, 2000);
  EXPECT_EQ(out.correlation, 1);
}

TEST(TrueVelocity, NothingToFit) {
  ProjectModel model = worked_example();
  const TrueVelocityInput input{.s1 = 1, .s2 = 2, .r1 = 1, .r2 = 4, .left_out = {1, 2, 3, 4}};
  TrueVelocityResult out = True_Velocity_Regression(model, input);
  ASSERT_TRUE(out.message);
  EXPECT_EQ(*out.message, (InterpretationMessage{"Impossible calculation...", MessagePlace::kBox,
                                                 MessageIcon::kError, true}));
  EXPECT_FALSE(out.velocity);
  EXPECT_FALSE(out.y1);

  // Equal differences: no velocity and no correlation, no message.
  for (int r = 1; r <= 4; ++r) model.Picks(1, r) = 40;
  out = True_Velocity_Regression(model, {.s1 = 1, .s2 = 2, .r1 = 1, .r2 = 4});
  EXPECT_FALSE(out.message);
  EXPECT_FALSE(out.velocity);
  EXPECT_FALSE(out.correlation);
}

// Reversed end shots over a refractor under 500 m/s, with its perpendicular
// depth 6 m under shot A at 0 and dipping `dip` down towards shot B at 96 m.
ProjectModel reversed_shots(double v2, double dip) {
  ProjectModel model = test_lines::make_line(25, 4, {0, 96});
  model.Line_Length = 96;
  const double v1 = 500, length = 96, ha = 6;
  const double theta = std::asin(v1 / v2);
  const double hb = ha + length * std::sin(dip);
  for (int r = 1; r <= 25; ++r) {
    const double x = 4.0 * (r - 1);
    const double down = x * std::sin(theta + dip) / v1 + 2 * ha * std::cos(theta) / v1;
    const double up = (length - x) * std::sin(theta - dip) / v1 + 2 * hb * std::cos(theta) / v1;
    model.Picks(1, r) = static_cast<float>(1000 * down);
    model.Picks(2, r) = static_cast<float>(1000 * up);
  }
  return model;
}

TEST(TrueVelocity, FlatAndDippingRefractors) {
  const TrueVelocityInput input{.s1 = 1, .s2 = 2, .r1 = 7, .r2 = 19};
  TrueVelocityResult out = True_Velocity_Regression(reversed_shots(2000, 0), input);
  ASSERT_TRUE(out.velocity);
  EXPECT_NEAR(*out.velocity, 2000, 2);
  EXPECT_EQ(std::fmod(*out.velocity, 2), 0);  // always even
  EXPECT_NEAR(*out.correlation, 1, 1e-3);

  const double dip = 5 * std::acos(-1.0) / 180;
  out = True_Velocity_Regression(reversed_shots(2000, dip), input);
  ASSERT_TRUE(out.velocity);
  EXPECT_NEAR(*out.velocity, 2000 / std::cos(dip), 3);
}

TEST(TrueVelocity, CorrelationCutToThreeDecimals) {
  for (const auto& [value, cut] :
       std::vector<std::pair<double, double>>{{0.97531, 0.975}, {1, 1}, {0.98765, 0.987}}) {
    EXPECT_DOUBLE_EQ(Cut_Signed_Correlation(value), cut) << value;
  }
}

TEST(GrmVelocity, BetweenTwoReceiversInEitherOrder) {
  ProjectModel model = test_lines::make_line(20, 5, {0, 95});
  model.GRM_Table(grm_row::kTay, 10) = 20;
  model.GRM_Table(grm_row::kTbx, 10) = 32;  // Tay - Tbx = -12 ms at 45 m
  model.GRM_Table(grm_row::kTay, 14) = 30;
  model.GRM_Table(grm_row::kTbx, 14) = 26;  // 4 ms at 65 m
  for (const auto& [r1, r2] : std::vector<std::pair<int16_t, int16_t>>{{10, 14}, {14, 10}}) {
    const GrmVelocityResult out = GRM_Velocity(model, r1, r2);
    EXPECT_EQ(out.r1, 10);
    EXPECT_EQ(out.r2, 14);
    EXPECT_EQ(out.velocity, 2500);
  }
  model.GRM_Table(grm_row::kTbx, 14) = 42;  // -12 ms at both
  EXPECT_FALSE(GRM_Velocity(model, 10, 14).velocity);
}

}  // namespace
}  // namespace kv16
