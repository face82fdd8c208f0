#pragma once
// Resampling of a trace onto another time grid, for suresamp: 8-point sinc
// interpolation, as Seismic Unix's suresamp does it.
//
// Conventions:
//  - times are whole microseconds: a grid is `count` samples, the first at
//    `start_us`, then one every `interval_us` (the SU header holds dt in
//    microseconds and delrt in milliseconds, so every grid a tool meets is
//    exact in microseconds and no rounding accumulates along a trace);
//  - an output sample at input position i + d (i whole, 0 <= d < 1) is
//    sum over j = 0..7 of c_j(d) x in[i - 3 + j]; the coefficients are the
//    least-squares best approximation of a delay by d for frequencies up to
//    kSincBand of the input Nyquist frequency (0.066 + 0.265 ln 8 = 0.617,
//    the band of the 8-point interpolator), tabulated for d in steps of
//    1/512 and taken at the nearest step;
//  - there is no anti-alias filter: a longer output interval folds what lies
//    above its Nyquist frequency back, so filter first where that matters;
//  - an output time on an input sample is that sample exactly (d = 0);
//  - input samples outside the trace count as 0, so only output times
//    within 4 input samples of either end of the input see the padding, and
//    those beyond the input record are 0.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "shared/result.h"

namespace sutools {

inline constexpr int kSincTaps = 8;
inline constexpr int kSincSteps = 512;  // table rows are d = 0, 1/512, ..., 1
inline constexpr double kSincBand = 0.617;

struct SampleGrid {
  int count = 0;            // samples, at least 1
  int64_t interval_us = 0;  // sample interval, microseconds, at least 1
  int64_t start_us = 0;     // time of the first sample, microseconds (may be negative)

  friend bool operator==(const SampleGrid&, const SampleGrid&) = default;
};

// The coefficients c_0 .. c_7 of a delay by `fraction` (0 to 1) input samples.
std::array<double, kSincTaps> sinc8_coefficients(double fraction);

class Resampler {
 public:
  // kInvalidArgument when a grid has no sample or an interval below 1 us.
  static korvane::Result<Resampler> create(const SampleGrid& input, const SampleGrid& output);

  const SampleGrid& input() const { return input_; }
  const SampleGrid& output() const { return output_; }

  // `in` holds input().count samples, `out` output().count; they must not
  // overlap. Uses no memory beyond the object's tables.
  void apply(std::span<const float> in, std::span<float> out) const;

 private:
  Resampler() = default;

  SampleGrid input_;
  SampleGrid output_;
  std::vector<float> table_;  // kSincSteps + 1 rows of kSincTaps coefficients
};

}  // namespace sutools
