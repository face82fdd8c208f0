#include "sutools/resample.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace sutools {
namespace {

double time_s(const SampleGrid& g, int j) {
  return (static_cast<double>(g.start_us) + static_cast<double>(j) * g.interval_us) * 1e-6;
}

std::vector<float> sine(const SampleGrid& g, double hz, double phase) {
  std::vector<float> s(static_cast<size_t>(g.count));
  for (int j = 0; j < g.count; ++j) {
    s[static_cast<size_t>(j)] =
        static_cast<float>(std::sin(2 * std::numbers::pi * hz * time_s(g, j) + phase));
  }
  return s;
}

std::vector<float> run(const SampleGrid& in, const SampleGrid& out, const std::vector<float>& x) {
  auto r = Resampler::create(in, out);
  EXPECT_TRUE(r.has_value());
  std::vector<float> y(static_cast<size_t>(out.count), -99.0f);
  if (r) r->apply(x, y);
  return y;
}

// Output samples far enough from both ends of the input that the zero
// padding outside the trace does not reach them.
bool interior(const SampleGrid& in, const SampleGrid& out, int j) {
  const double margin = 0.030;  // s, more than any kernel half-width used here
  const double t = time_s(out, j);
  return t >= time_s(in, 0) + margin && t <= time_s(in, in.count - 1) - margin;
}

struct SineCase {
  const char* name;
  SampleGrid in;
  SampleGrid out;
  double hz = 20.0;
};

// A 20 Hz sine keeps its amplitude within 1 % and its zero crossings within
// 0.1 ms through down- and upsampling, integer and other ratios, shifted
// starts; so does a sine at half the input Nyquist frequency when upsampled
// (where a linear interpolation would be off by several %).
TEST(Resampler, SineKeepsAmplitudeAndZeroCrossings) {
  const double phase = 0.3;
  const SineCase cases[] = {
      {.name = "down 0.25 ms to 1 ms",
       .in = {.count = 4000, .interval_us = 250, .start_us = 0},
       .out = {.count = 1000, .interval_us = 1000, .start_us = 0}},
      {.name = "up 1 ms to 0.25 ms",
       .in = {.count = 1000, .interval_us = 1000, .start_us = 0},
       .out = {.count = 4000, .interval_us = 250, .start_us = 0}},
      {.name = "down by 2, output starts 100 ms later",
       .in = {.count = 2000, .interval_us = 500, .start_us = 0},
       .out = {.count = 400, .interval_us = 1000, .start_us = 100000}},
      {.name = "up 1 ms to 0.4 ms (ratio 5/2)",
       .in = {.count = 1000, .interval_us = 1000, .start_us = 0},
       .out = {.count = 2500, .interval_us = 400, .start_us = 0}},
      {.name = "down 1 ms to 3 ms, input starts at -20 ms",
       .in = {.count = 1000, .interval_us = 1000, .start_us = -20000},
       .out = {.count = 330, .interval_us = 3000, .start_us = 0}},
      {.name = "same interval, output between input samples",
       .in = {.count = 1000, .interval_us = 1000, .start_us = 0},
       .out = {.count = 900, .interval_us = 1000, .start_us = 500}},
      {.name = "250 Hz up 1 ms to 0.25 ms",
       .in = {.count = 1000, .interval_us = 1000, .start_us = 0},
       .out = {.count = 4000, .interval_us = 250, .start_us = 0},
       .hz = 250.0},
      {.name = "250 Hz, same interval, between input samples",
       .in = {.count = 1000, .interval_us = 1000, .start_us = 0},
       .out = {.count = 900, .interval_us = 1000, .start_us = 500},
       .hz = 250.0},
  };
  for (const SineCase& row : cases) {
    SCOPED_TRACE(row.name);
    const double hz = row.hz;
    const std::vector<float> y = run(row.in, row.out, sine(row.in, hz, phase));

    double worst = 0.0;
    double peak = 0.0;       // of the output
    double true_peak = 0.0;  // of the sine at the same times
    int checked = 0;
    for (int j = 0; j < row.out.count; ++j) {
      if (!interior(row.in, row.out, j)) continue;
      const double want = std::sin(2 * std::numbers::pi * hz * time_s(row.out, j) + phase);
      worst = std::max(worst, std::fabs(y[static_cast<size_t>(j)] - want));
      peak = std::max(peak, std::fabs(static_cast<double>(y[static_cast<size_t>(j)])));
      true_peak = std::max(true_peak, std::fabs(want));
      ++checked;
    }
    EXPECT_GT(checked, row.out.count / 2);
    EXPECT_LT(worst, 0.01);
    EXPECT_NEAR(peak, true_peak, 0.01 * true_peak);

    // Zero crossings by linear interpolation between output samples, against
    // the true ones at (k pi - phase) / (2 pi hz).
    int crossings = 0;
    for (int j = 0; j + 1 < row.out.count; ++j) {
      if (!interior(row.in, row.out, j) || !interior(row.in, row.out, j + 1)) continue;
      const double a = y[static_cast<size_t>(j)];
      const double b = y[static_cast<size_t>(j + 1)];
      if ((a < 0) == (b < 0)) continue;
      const double t = time_s(row.out, j) + (a / (a - b)) * row.out.interval_us * 1e-6;
      const double k = std::round((2 * std::numbers::pi * hz * t + phase) / std::numbers::pi);
      const double truth = (k * std::numbers::pi - phase) / (2 * std::numbers::pi * hz);
      EXPECT_NEAR(t, truth, 0.0001) << "crossing near " << t << " s";
      ++crossings;
    }
    EXPECT_GE(crossings, 10);
  }
}

// No filter is hidden in the resampling: 0.25 ms to 1 ms keeps every fourth
// sample exactly, the first ones included (no taper toward the padding), and
// what lies above the new Nyquist frequency folds back as in any decimation.
TEST(Resampler, DecimationKeepsSamplesExactly) {
  const SampleGrid in{.count = 4000, .interval_us = 250, .start_us = 0};
  const SampleGrid out{.count = 1000, .interval_us = 1000, .start_us = 0};
  for (const double hz : {20.0, 700.0}) {
    SCOPED_TRACE(hz);
    const std::vector<float> x = sine(in, hz, 0.3);
    const std::vector<float> y = run(in, out, x);
    for (int j = 0; j < out.count; ++j) {
      ASSERT_EQ(y[static_cast<size_t>(j)], x[static_cast<size_t>(4 * j)]) << "sample " << j;
    }
  }
}

// The coefficients of a delay: a whole sample is that sample; the delays d
// and 1 - d mirror each other; the gain at zero frequency is 1 within the
// accuracy of the 8-point interpolator.
TEST(Resampler, SincCoefficients) {
  const std::array<double, kSincTaps> zero = sinc8_coefficients(0.0);
  EXPECT_EQ(zero, (std::array<double, kSincTaps>{0, 0, 0, 1, 0, 0, 0, 0}));
  for (const double d : {0.1, 0.25, 0.5, 0.8}) {
    SCOPED_TRACE(d);
    const std::array<double, kSincTaps> c = sinc8_coefficients(d);
    const std::array<double, kSincTaps> mirror = sinc8_coefficients(1.0 - d);
    double sum = 0.0;
    for (int j = 0; j < kSincTaps; ++j) {
      EXPECT_NEAR(c[static_cast<size_t>(j)], mirror[static_cast<size_t>(kSincTaps - 1 - j)], 1e-9);
      sum += c[static_cast<size_t>(j)];
    }
    EXPECT_NEAR(sum, 1.0, 0.005);
    // The two nearest samples weigh most, the nearer one more.
    EXPECT_GT(c[3], 0.0);
    EXPECT_GT(c[4], 0.0);
    if (d < 0.5) {
      EXPECT_GT(c[3], c[4]);
    }
  }
}

// On the input grid the samples are copied bit for bit; a whole-sample shift
// moves them, and times past the input are 0.
TEST(Resampler, SameGridCopiesAndWholeShiftsMoveSamples) {
  const SampleGrid in{.count = 8, .interval_us = 1000, .start_us = 4000};
  const std::vector<float> x{1.5f, -2.25f, 3.0f, 0.1f, 7.0f, -0.3f, 2.0f, 9.5f};
  EXPECT_EQ(run(in, in, x), x);

  const std::vector<float> later = run(in, {.count = 8, .interval_us = 1000, .start_us = 6000}, x);
  const std::vector<float> want_later{3.0f, 0.1f, 7.0f, -0.3f, 2.0f, 9.5f, 0.0f, 0.0f};
  EXPECT_EQ(later, want_later);

  const std::vector<float> earlier =
      run(in, {.count = 4, .interval_us = 1000, .start_us = 2000}, x);
  const std::vector<float> want_earlier{0.0f, 0.0f, 1.5f, -2.25f};
  EXPECT_EQ(earlier, want_earlier);

  const std::vector<float> beyond =
      run(in, {.count = 3, .interval_us = 500, .start_us = 100000}, x);
  EXPECT_EQ(beyond, std::vector<float>(3, 0.0f));
}

// A constant keeps its value (gain 1 at zero frequency, within the accuracy
// of the 8-point interpolator) whatever the ratio.
TEST(Resampler, ConstantKeepsItsValue) {
  struct Row {
    const char* name;
    int64_t in_us;
    int64_t out_us;
  };
  const Row rows[] = {{.name = "down 4", .in_us = 250, .out_us = 1000},
                      {.name = "up 4", .in_us = 1000, .out_us = 250},
                      {.name = "down 7/3", .in_us = 300, .out_us = 700},
                      {.name = "up 3/7", .in_us = 700, .out_us = 300}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const SampleGrid in{.count = 2000, .interval_us = row.in_us, .start_us = 0};
    const SampleGrid out{.count = static_cast<int>(2000 * row.in_us / row.out_us),
                         .interval_us = row.out_us,
                         .start_us = 0};
    const std::vector<float> y = run(in, out, std::vector<float>(2000, 3.5f));
    for (int j = 0; j < out.count; ++j) {
      if (!interior(in, out, j)) continue;
      ASSERT_NEAR(y[static_cast<size_t>(j)], 3.5, 3.5 * 0.005) << j;
    }
  }
}

TEST(Resampler, RefusesEmptyGridsAndZeroIntervals) {
  const SampleGrid good{.count = 10, .interval_us = 1000, .start_us = 0};
  struct Row {
    const char* name;
    SampleGrid in;
    SampleGrid out;
  };
  const Row rows[] = {
      {.name = "no input sample",
       .in = {.count = 0, .interval_us = 1000, .start_us = 0},
       .out = good},
      {.name = "no output sample",
       .in = good,
       .out = {.count = 0, .interval_us = 1000, .start_us = 0}},
      {.name = "input interval 0",
       .in = {.count = 10, .interval_us = 0, .start_us = 0},
       .out = good},
      {.name = "negative output interval",
       .in = good,
       .out = {.count = 10, .interval_us = -4, .start_us = 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto r = Resampler::create(row.in, row.out);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().code, korvane::ErrorCode::kInvalidArgument);
  }
}

}  // namespace
}  // namespace sutools
