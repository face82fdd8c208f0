#include "kv16/record/trace_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kv16/record/record_geometry.h"

namespace kv16 {
namespace {

constexpr double kAxis = 5001;  // trace 2

// One full sine period over n samples, first half positive.
std::vector<float> sine(int n, float amplitude = 1) {
  std::vector<float> s(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    s[static_cast<std::size_t>(i)] =
        amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * (i + 0.5) / n));
  }
  return s;
}

TraceDrawOptions options_for(const std::vector<float>& s, DisplayMode mode) {
  return {.mode = mode, .first_sample = 1, .last_sample = static_cast<int>(s.size()), .step = 1,
          .factor = 1000, .clip = false, .axis_x = kAxis};
}

double max_x(std::span<const UserPoint> points) {
  double m = -1e300;
  for (const UserPoint& p : points) m = std::max(m, p.x);
  return m;
}
double min_x(std::span<const UserPoint> points) {
  double m = 1e300;
  for (const UserPoint& p : points) m = std::min(m, p.x);
  return m;
}

TEST(TraceShapes, VariableAreaFillsOnlyThePositiveHalf) {
  const std::vector<float> s = sine(40);
  TraceShapes shapes;
  build_trace_shapes(s, options_for(s, DisplayMode::kVariableArea), shapes);
  ASSERT_EQ(shapes.positive.size(), 1u);
  const auto lobe = shapes.positive.lobe(0);
  EXPECT_EQ(lobe.front(), (UserPoint{kAxis, 1})) << "the lobe starts on the axis at the top row";
  EXPECT_EQ(lobe.back(), (UserPoint{kAxis, 21})) << "and closes on the first non-positive row";
  EXPECT_GE(min_x(lobe), kAxis);
  EXPECT_NEAR(max_x(lobe), kAxis + 1000, 5);
  EXPECT_EQ(shapes.wiggle.size(), 40u) << "the wiggle goes through every sample";
  EXPECT_EQ(shapes.negative.size(), 0u);
}

TEST(TraceShapes, GainClipPolarityAndSize) {
  struct Row {
    const char* name;
    double factor;
    bool clip;
    double want_right;  // rightmost x of every lobe, relative to the axis
    double want_left;   // leftmost x of the wiggle
    int want_first_lobe_row;
  };
  const Row rows[] = {
      {.name = "gain 1", .factor = 1000, .clip = false, .want_right = 1000, .want_left = -1000,
       .want_first_lobe_row = 1},
      {.name = "gain 10 with clip stays in the band", .factor = 10000, .clip = true,
       .want_right = 1000, .want_left = -1000, .want_first_lobe_row = 1},
      {.name = "gain 10 without clip leaves it", .factor = 10000, .clip = false,
       .want_right = 10000, .want_left = -10000, .want_first_lobe_row = 1},
      {.name = "polarity -1 fills the other half-wave", .factor = -1000, .clip = false,
       .want_right = 1000, .want_left = -1000, .want_first_lobe_row = 21},
      {.name = "size 0.5", .factor = 500, .clip = false, .want_right = 500, .want_left = -500,
       .want_first_lobe_row = 1},
  };
  const std::vector<float> s = sine(40);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TraceDrawOptions options = options_for(s, DisplayMode::kVariableArea);
    options.factor = row.factor;
    options.clip = row.clip;
    TraceShapes shapes;
    build_trace_shapes(s, options, shapes);
    if (row.want_first_lobe_row == 21) {
      // The positive half-wave of the reversed trace is the second one; it
      // closes only after the last row and is not drawn: nothing filled.
      EXPECT_EQ(shapes.positive.size(), 0u);
      std::vector<float> twice = sine(40);
      twice.insert(twice.end(), s.begin(), s.end());
      options.last_sample = 80;
      build_trace_shapes(twice, options, shapes);
      ASSERT_EQ(shapes.positive.size(), 1u);
      EXPECT_EQ(shapes.positive.lobe(0).front().y, 21);
      EXPECT_EQ(shapes.positive.lobe(0).back().y, 41);
    } else {
      ASSERT_EQ(shapes.positive.size(), 1u);
      EXPECT_EQ(shapes.positive.lobe(0).front().y, row.want_first_lobe_row);
      EXPECT_NEAR(max_x(shapes.positive.lobe(0)) - kAxis, row.want_right,
                  std::abs(row.want_right) * 0.01);
    }
    EXPECT_NEAR(min_x(shapes.wiggle) - kAxis, row.want_left, std::abs(row.want_left) * 0.01);
    if (row.clip) {
      EXPECT_LE(max_x(shapes.wiggle), kAxis + kTraceWidthHalf);
      EXPECT_GE(min_x(shapes.wiggle), kAxis - kTraceWidthHalf);
    }
  }
}

TEST(TraceShapes, LobeEdgeCases) {
  TraceShapes shapes;
  const std::vector<float> positive(20, 0.5F);
  build_trace_shapes(positive, options_for(positive, DisplayMode::kVariableArea), shapes);
  EXPECT_EQ(shapes.positive.size(), 0u) << "a lobe never closed is not drawn";
  EXPECT_EQ(shapes.wiggle.size(), 20u);

  const std::vector<float> s = sine(40);
  TraceDrawOptions decimated = options_for(s, DisplayMode::kWiggleOnly);
  decimated.step = 4;
  decimated.first_sample = 3;
  build_trace_shapes(s, decimated, shapes);
  ASSERT_EQ(shapes.wiggle.size(), 10u);
  EXPECT_EQ(shapes.wiggle[0].y, 3);
  EXPECT_EQ(shapes.wiggle[1].y, 7);
  EXPECT_EQ(shapes.positive.size(), 0u);

  build_trace_shapes(s, options_for(s, DisplayMode::kNone), shapes);
  EXPECT_TRUE(shapes.wiggle.empty());
}

TEST(TraceShapes, ColourModeFillsBothSidesWithoutWiggle) {
  // Two periods: positive, negative, positive, negative.
  std::vector<float> s = sine(40);
  const std::vector<float> again = sine(40);
  s.insert(s.end(), again.begin(), again.end());
  TraceShapes shapes;
  build_trace_shapes(s, options_for(s, DisplayMode::kColor), shapes);
  EXPECT_TRUE(shapes.wiggle.empty());
  ASSERT_EQ(shapes.positive.size(), 2u);
  ASSERT_EQ(shapes.negative.size(), 1u) << "the last negative lobe never closes";
  for (std::size_t i = 0; i < shapes.positive.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(min_x(shapes.positive.lobe(i)), kAxis);
  }
  const auto negative = shapes.negative.lobe(0);
  EXPECT_LE(max_x(negative), kAxis);
  EXPECT_NEAR(min_x(negative), kAxis - 1000, 5);
  EXPECT_EQ(negative.front(), (UserPoint{kAxis, 21}));
  EXPECT_EQ(negative.back(), (UserPoint{kAxis, 41}));
}

TEST(TraceColours, ByTridAndPick) {
  struct Row {
    const char* name;
    DisplayMode mode;
    int16_t trid, fbp;
    TraceColours want;
  };
  const Row rows[] = {
      {.name = "killed trace is grey", .mode = DisplayMode::kVariableArea, .trid = 2, .fbp = 100,
       .want = {.pen = kTraceGrey, .fill = kTraceGrey}},
      {.name = "live without pick is light blue", .mode = DisplayMode::kVariableArea, .trid = 1,
       .fbp = 0, .want = {.pen = kTraceLightBlue, .fill = kTraceLightBlue}},
      {.name = "fbp -1 draws as picked", .mode = DisplayMode::kVariableArea, .trid = 1, .fbp = -1,
       .want = {.pen = kTraceBlack, .fill = kTraceGrey}},
      {.name = "colour mode", .mode = DisplayMode::kColor, .trid = 2, .fbp = 0,
       .want = {.pen = kTraceRed, .fill = kTraceRed, .negative_fill = kTraceBlue}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(trace_colours(row.mode, row.trid, row.fbp), row.want);
  }
  EXPECT_EQ(kTraceLightBlue, 0xFF8080u);
}

TEST(AmplitudeScaler, FirstTraceOrEachTrace) {
  const std::vector<float> small(10, 0.5F);
  const std::vector<float> big(10, 4.0F);
  const std::vector<float> negative(10, -3.0F);
  {
    SCOPED_TRACE("no equalisation: the window's first trace sets the scale");
    AmplitudeScaler scaler(false, 1);
    EXPECT_NEAR(scaler.scale_for(small), 2000.00001, 1e-9);
    EXPECT_NEAR(scaler.scale_for(big), 2000.00001, 1e-9);
  }
  {
    SCOPED_TRACE("no equalisation, first trace without a positive sample: all flat");
    AmplitudeScaler scaler(false, 1);
    EXPECT_EQ(scaler.scale_for(negative), 0);
    EXPECT_EQ(scaler.scale_for(big), 0);
  }
  {
    SCOPED_TRACE("equalisation: each trace, a trace without positives keeps the previous");
    AmplitudeScaler scaler(true, 1);
    EXPECT_EQ(scaler.scale_for(negative), 0);
    EXPECT_EQ(scaler.scale_for(small), 2000);
    EXPECT_EQ(scaler.scale_for(big), 250);
    EXPECT_EQ(scaler.scale_for(negative), 250);
  }
  std::vector<float> spike(10, 0.1F);
  spike[1] = 9;
  EXPECT_EQ(largest_positive_sample(spike, 2), 0.1F) << "the search takes the drawing's step";
  EXPECT_EQ(largest_positive_sample(spike, 1), 9);
}

TEST(TraceSizeFactor, ZeroAndEmptyCountAsOne) {
  EXPECT_EQ(trace_size_factor(""), 1);
  EXPECT_EQ(trace_size_factor("0"), 1);
  EXPECT_EQ(trace_size_factor("0.5"), 0.5);
  EXPECT_EQ(trace_size_factor("2"), 2);
}

}  // namespace
}  // namespace kv16
