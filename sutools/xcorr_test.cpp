#include "sutools/xcorr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace sutools {
namespace {

// Deterministic values in [-1, 1).
std::vector<float> noise(int n, uint32_t seed) {
  std::vector<float> v(static_cast<size_t>(n));
  for (float& x : v) {
    seed = seed * 1664525u + 1013904223u;
    x = static_cast<float>(seed >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  return v;
}

// A linear sweep from f0 to f1 Hz over n samples of dt seconds.
std::vector<float> sweep(int n, double dt, double f0, double f1) {
  std::vector<float> v(static_cast<size_t>(n));
  const double length = n * dt;
  for (int i = 0; i < n; ++i) {
    const double t = i * dt;
    v[static_cast<size_t>(i)] = static_cast<float>(
        std::sin(2 * std::numbers::pi * (f0 * t + 0.5 * (f1 - f0) / length * t * t)));
  }
  return v;
}

// sum_j f[j] d[j + k], straight from the definition.
double direct(const std::vector<float>& f, const std::vector<float>& d, int64_t k) {
  double sum = 0.0;
  for (int64_t j = 0; j < static_cast<int64_t>(f.size()); ++j) {
    const int64_t i = j + k;
    if (i >= 0 && i < static_cast<int64_t>(d.size())) {
      sum += double{f[static_cast<size_t>(j)]} * d[static_cast<size_t>(i)];
    }
  }
  return sum;
}

std::vector<float> correlate(const CorrelationShape& shape, const std::vector<float>& pilot,
                             const std::vector<float>& trace) {
  auto c = Correlator::create(shape);
  EXPECT_TRUE(c.has_value());
  if (!c) return {};
  c->set_pilot(pilot);
  std::vector<float> out(static_cast<size_t>(c->output_samples()));
  c->correlate(trace, out);
  return out;
}

size_t argmax(const std::vector<float>& v) {
  return static_cast<size_t>(std::max_element(v.begin(), v.end()) - v.begin());
}

struct LayoutCase {
  const char* name;
  CorrelationShape shape;
  int expected_samples;
  int64_t lag_of_sample_0;  // lag of output sample 0
  int lag_step;             // +1: lags rise along the output, -1: they fall
};

// The FFT result equals the sum of products sample by sample, in each output
// layout, for several traces in a row through one set of plans.
TEST(Correlator, MatchesTheDirectSumInEveryLayout) {
  const LayoutCase cases[] = {
      {.name = "pilot first: lags -(nf-1) .. nt-1",
       .shape = {.trace_samples = 300, .pilot_samples = 70},
       .expected_samples = 369,
       .lag_of_sample_0 = -69,
       .lag_step = 1},
      {.name = "pilot second: lags reversed, lag 0 at nt-1",
       .shape = {.trace_samples = 300, .pilot_samples = 70, .order = PilotOrder::kPilotSecond},
       .expected_samples = 369,
       .lag_of_sample_0 = 299,
       .lag_step = -1},
      {.name = "pilot longer than the trace",
       .shape = {.trace_samples = 50, .pilot_samples = 120},
       .expected_samples = 169,
       .lag_of_sample_0 = -119,
       .lag_step = 1},
      {.name = "vibroseis: lags 0 .. nsout-1",
       .shape = {.trace_samples = 300, .pilot_samples = 70, .vibroseis_samples = 120},
       .expected_samples = 120,
       .lag_of_sample_0 = 0,
       .lag_step = 1},
      {.name = "vibroseis longer than the trace: zeros past lag nt-1",
       .shape = {.trace_samples = 60, .pilot_samples = 40, .vibroseis_samples = 150},
       .expected_samples = 150,
       .lag_of_sample_0 = 0,
       .lag_step = 1},
      {.name = "vibroseis ignores first=0",
       .shape = {.trace_samples = 300,
                 .pilot_samples = 70,
                 .order = PilotOrder::kPilotSecond,
                 .vibroseis_samples = 50},
       .expected_samples = 50,
       .lag_of_sample_0 = 0,
       .lag_step = 1},
  };
  for (const LayoutCase& row : cases) {
    SCOPED_TRACE(row.name);
    auto c = Correlator::create(row.shape);
    ASSERT_TRUE(c.has_value());
    ASSERT_EQ(c->output_samples(), row.expected_samples);
    const std::vector<float> pilot = noise(row.shape.pilot_samples, 7);
    c->set_pilot(pilot);
    for (uint32_t seed : {11u, 12u, 13u}) {
      SCOPED_TRACE(seed);
      const std::vector<float> trace = noise(row.shape.trace_samples, seed);
      std::vector<float> out(static_cast<size_t>(c->output_samples()));
      c->correlate(trace, out);
      for (int m = 0; m < row.expected_samples; ++m) {
        const int64_t k = row.lag_of_sample_0 + int64_t{row.lag_step} * m;
        ASSERT_NEAR(out[static_cast<size_t>(m)], direct(pilot, trace, k), 2e-4) << "sample " << m;
      }
    }
  }
}

// A sweep with itself peaks at lag 0; a delayed copy peaks at its delay.
TEST(Correlator, SweepPeaksAtZeroLagAndAtTheDelay) {
  const int nf = 500;
  const int nt = 1500;
  const int delay = 137;
  const std::vector<float> pilot = sweep(nf, 0.002, 10.0, 80.0);
  std::vector<float> delayed(static_cast<size_t>(nt), 0.0f);
  std::copy(pilot.begin(), pilot.end(), delayed.begin() + delay);
  std::vector<float> itself(static_cast<size_t>(nt), 0.0f);
  std::copy(pilot.begin(), pilot.end(), itself.begin());

  const CorrelationShape vib{.trace_samples = nt, .pilot_samples = nf, .vibroseis_samples = 1000};
  const std::vector<float> auto_vib = correlate(vib, pilot, itself);
  EXPECT_EQ(argmax(auto_vib), 0u);
  double energy = 0.0;
  for (float v : pilot) energy += double{v} * v;
  EXPECT_NEAR(auto_vib[0], energy, energy * 1e-5);
  EXPECT_EQ(argmax(correlate(vib, pilot, delayed)), static_cast<size_t>(delay));

  const CorrelationShape first{.trace_samples = nt, .pilot_samples = nf};
  EXPECT_EQ(argmax(correlate(first, pilot, itself)), static_cast<size_t>(nf - 1));
  EXPECT_EQ(argmax(correlate(first, pilot, delayed)), static_cast<size_t>(nf - 1 + delay));

  const CorrelationShape second{
      .trace_samples = nt, .pilot_samples = nf, .order = PilotOrder::kPilotSecond};
  EXPECT_EQ(argmax(correlate(second, pilot, delayed)), static_cast<size_t>(nt - 1 - delay));
}

// A new pilot replaces the old one (panel=1 sets one per trace).
TEST(Correlator, NewPilotReplacesTheOld) {
  const CorrelationShape shape{.trace_samples = 80, .pilot_samples = 20, .vibroseis_samples = 40};
  auto c = Correlator::create(shape);
  ASSERT_TRUE(c.has_value());
  const std::vector<float> trace = noise(80, 3);
  std::vector<float> out(40);
  c->correlate(trace, out);
  EXPECT_EQ(out, std::vector<float>(40, 0.0f)) << "no pilot yet";
  c->set_pilot(noise(20, 1));
  c->correlate(trace, out);
  const std::vector<float> pilot2 = noise(20, 2);
  c->set_pilot(pilot2);
  c->correlate(trace, out);
  for (int m = 0; m < 40; ++m)
    ASSERT_NEAR(out[static_cast<size_t>(m)], direct(pilot2, trace, m), 1e-4);
}

TEST(Correlator, RefusesEmptyShapesAndTooLongOutputs) {
  struct Row {
    const char* name;
    CorrelationShape shape;
    korvane::ErrorCode code;
  };
  const Row rows[] = {
      {.name = "no trace sample",
       .shape = {.trace_samples = 0, .pilot_samples = 10},
       .code = korvane::ErrorCode::kInvalidArgument},
      {.name = "no pilot sample",
       .shape = {.trace_samples = 10, .pilot_samples = 0},
       .code = korvane::ErrorCode::kInvalidArgument},
      {.name = "negative vibroseis",
       .shape = {.trace_samples = 10, .pilot_samples = 10, .vibroseis_samples = -1},
       .code = korvane::ErrorCode::kInvalidArgument},
      {.name = "full correlation past 65535 samples",
       .shape = {.trace_samples = 40000, .pilot_samples = 25537},
       .code = korvane::ErrorCode::kOutOfRange},
      {.name = "vibroseis past 65535 samples",
       .shape = {.trace_samples = 100, .pilot_samples = 10, .vibroseis_samples = 65536},
       .code = korvane::ErrorCode::kOutOfRange},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto c = Correlator::create(row.shape);
    ASSERT_FALSE(c.has_value());
    EXPECT_EQ(c.error().code, row.code);
  }
  // The largest full correlation that fits the unsigned ns word.
  auto largest = Correlator::create({.trace_samples = 40000, .pilot_samples = 25536});
  ASSERT_TRUE(largest.has_value());
  EXPECT_EQ(largest->output_samples(), 65535);
}

TEST(Correlator, FftLengthsHaveOnlySmallFactors) {
  struct Row {
    int minimum;
    int length;
  };
  const Row rows[] = {{.minimum = 1, .length = 1},        {.minimum = 11, .length = 12},
                      {.minimum = 13, .length = 14},      {.minimum = 17, .length = 18},
                      {.minimum = 1021, .length = 1024},  {.minimum = 1025, .length = 1029},
                      {.minimum = 31999, .length = 32000}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.minimum);
    EXPECT_EQ(fast_fft_length(row.minimum), row.length);
  }
  auto c = Correlator::create({.trace_samples = 1000, .pilot_samples = 26});
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->fft_length(), 1029);  // 3 x 7^3, the first fast length >= 1025
}

}  // namespace
}  // namespace sutools
