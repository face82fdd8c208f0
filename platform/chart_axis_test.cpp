#include "platform/chart_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace korvane {
namespace {

TEST(ChartAxis, StepsAreOneTwoOrFiveTimesAPowerOfTen) {
  struct Row {
    double range;
    int steps;
    TickStep rule;
    double step;
  };
  const Row rows[] = {
      {.range = 110, .steps = 6, .rule = TickStep::kAtLeast, .step = 20},  // 18.3 up to 20
      {.range = 110, .steps = 8, .rule = TickStep::kNearest, .step = 10},  // 13.75 to 10
      {.range = 30, .steps = 6, .rule = TickStep::kAtLeast, .step = 5},    // exactly 5
      {.range = 0.0172, .steps = 6, .rule = TickStep::kAtLeast, .step = 0.005},
      {.range = 0.0172, .steps = 8, .rule = TickStep::kNearest, .step = 0.002},
      {.range = 50, .steps = 8, .rule = TickStep::kNearest, .step = 5},   // 6.25 to 5
      {.range = 64, .steps = 8, .rule = TickStep::kNearest, .step = 10},  // 8 to 10
      {.range = 3.3e6, .steps = 6, .rule = TickStep::kAtLeast, .step = 1e6},
      {.range = 0, .steps = 6, .rule = TickStep::kAtLeast, .step = 1},
      {.range = -5, .steps = 8, .rule = TickStep::kNearest, .step = 1},
      {.range = NAN, .steps = 6, .rule = TickStep::kAtLeast, .step = 1},
      {.range = INFINITY, .steps = 8, .rule = TickStep::kNearest, .step = 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.range);
    EXPECT_NEAR(tick_step(row.range, row.steps, row.rule), row.step, row.step * 1e-12);
  }
}

std::vector<std::string> texts(const std::vector<AxisTick>& ticks) {
  std::vector<std::string> out;
  for (const AxisTick& tick : ticks) out.push_back(tick.text);
  return out;
}

TEST(ChartAxis, TicksRunOverTheLimitsWithCleanTexts) {
  using Texts = std::vector<std::string>;
  // Sums of 0.1 land beside 0 and 0.3; the texts do not show it.
  EXPECT_EQ(texts(axis_ticks(-0.33, 0.33, {.steps = 8, .rule = TickStep::kNearest})),
            (Texts{"-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3"}));
  EXPECT_EQ(texts(axis_ticks(-3.7, 12.2)), (Texts{"0", "5", "10"}));
  EXPECT_EQ(texts(axis_ticks(-250, -10)), (Texts{"-250", "-200", "-150", "-100", "-50"}));
  // Limits on the ticks: both ends stand.
  EXPECT_EQ(texts(axis_ticks(0, 30)), (Texts{"0", "5", "10", "15", "20", "25", "30"}));
}

TEST(ChartAxis, TheSlackPastTheEndIsInStepsOrInUnits) {
  // The high limit a hair below 300 (step 50): in steps the last tick stands,
  // in units of a billionth it does not.
  const double high = 300 - 1e-8;
  EXPECT_EQ(axis_ticks(0, high, {.steps = 6}).back().text, "300");
  EXPECT_EQ(axis_ticks(0, high, {.steps = 6, .slack = 1e-9, .slack_in_steps = false}).back().text,
            "250");
}

TEST(ChartAxis, LimitsThatCannotHoldTicksGiveFewOrNone) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(axis_ticks(-inf, 5).empty());
  EXPECT_TRUE(axis_ticks(0, inf).empty());
  EXPECT_TRUE(axis_ticks(NAN, 1).empty());
  // Reversed limits: no tick, no endless loop.
  EXPECT_TRUE(axis_ticks(10, 0).empty());
  // A step below the precision of the values ends the ticks at once.
  EXPECT_LE(axis_ticks(1e17, 1e17 + 16).size(), 1U);
}

}  // namespace
}  // namespace korvane
