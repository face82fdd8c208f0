#pragma once
// Band-limited resampling of a trace onto another time grid, for suresamp.
//
// Conventions:
//  - times are whole microseconds: a grid is `count` samples, the first at
//    `start_us`, then one every `interval_us` (the SU header holds dt in
//    microseconds and delrt in milliseconds, so every grid a tool meets is
//    exact in microseconds and no rounding accumulates along a trace);
//  - each output sample is a windowed-sinc interpolation of the input
//    (Kaiser window, kLobes zero crossings of the sinc on either side);
//  - when the output interval is longer than the input's, the same kernel is
//    widened into a low-pass filter cut at kAntiAliasFraction of the output
//    Nyquist frequency, so that nothing above the new Nyquist folds back;
//    otherwise it keeps the whole input band;
//  - the kernel is scaled to a gain of exactly 1 at zero frequency;
//  - input samples outside the trace count as 0: output times beyond the
//    input record are 0, and output samples within a kernel's half-width of
//    either end of the input are tapered by that padding.

#include <cstdint>
#include <span>
#include <vector>

#include "shared/result.h"

namespace sutools {

inline constexpr int kLobes = 10;
inline constexpr double kKaiserBeta = 6.0;
inline constexpr double kAntiAliasFraction = 0.8;

struct SampleGrid {
  int count = 0;            // samples, at least 1
  int64_t interval_us = 0;  // sample interval, microseconds, at least 1
  int64_t start_us = 0;     // time of the first sample, microseconds (may be negative)

  friend bool operator==(const SampleGrid&, const SampleGrid&) = default;
};

class Resampler {
 public:
  // kInvalidArgument when a grid has no sample or an interval below 1 us.
  static korvane::Result<Resampler> create(const SampleGrid& input, const SampleGrid& output);

  const SampleGrid& input() const { return input_; }
  const SampleGrid& output() const { return output_; }
  // Cut-off of the kernel in Hz: the input Nyquist frequency, or the
  // anti-alias cut when the output interval is the longer.
  double cutoff_hz() const;

  // `in` holds input().count samples, `out` output().count; they must not
  // overlap. Uses no memory beyond the object's tables.
  void apply(std::span<const float> in, std::span<float> out) const;

 private:
  Resampler() = default;

  SampleGrid input_;
  SampleGrid output_;
  double cutoff_ = 1.0;  // kernel cut-off as a fraction of the input Nyquist frequency
  int taps_ = 0;         // weights per output sample
  int half_ = 0;         // taps_ / 2: input samples taken on either side
  // Output samples j and j + period_ have the same fractional position
  // between input samples, so they share one row of weights; the input index
  // of their first tap differs by step_.
  int period_ = 1;
  int64_t step_ = 0;
  std::vector<int64_t> first_tap_;  // period_ values: input index of tap 0 of output j < period_
  std::vector<float> weights_;      // period_ rows of taps_ weights
};

}  // namespace sutools
