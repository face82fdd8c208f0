#include "sutools/resample.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace sutools {
namespace {

double sinc(double x) {
  if (x == 0.0) return 1.0;
  const double px = std::numbers::pi * x;
  return std::sin(px) / px;
}

// Floor division for a positive divisor.
int64_t floor_div(int64_t a, int64_t b) {
  int64_t q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}

korvane::Status check_grid(const SampleGrid& grid, const char* which) {
  if (grid.count < 1) {
    return korvane::fail(
        korvane::ErrorCode::kInvalidArgument,
        std::string(which) + " grid has " + std::to_string(grid.count) + " samples");
  }
  if (grid.interval_us < 1) {
    return korvane::fail(
        korvane::ErrorCode::kInvalidArgument,
        std::string(which) + " sample interval is " + std::to_string(grid.interval_us) + " us");
  }
  return {};
}

}  // namespace

std::array<double, kSincTaps> sinc8_coefficients(double fraction) {
  std::array<double, kSincTaps> c{};
  if (fraction == 0.0 || fraction == 1.0) {
    c[fraction == 0.0 ? 3 : 4] = 1.0;
    return c;
  }
  // Minimising the squared error of the delay over |f| <= W (cycles per
  // sample) gives the normal equations  sum_k A(j - k) c_k = b_j  with
  // A(m) = sinc(2 W m) and b_j = sinc(2 W (fraction - (j - 3))).
  const double two_w = kSincBand;  // 2 W, W = band x 0.5 cycles per sample
  double a[kSincTaps][kSincTaps + 1];
  for (int j = 0; j < kSincTaps; ++j) {
    for (int k = 0; k < kSincTaps; ++k) a[j][k] = sinc(two_w * (j - k));
    a[j][kSincTaps] = sinc(two_w * (fraction - (j - 3)));
  }
  // Gaussian elimination; the matrix is symmetric positive definite, so no
  // pivoting is needed.
  for (int p = 0; p < kSincTaps; ++p) {
    for (int r = p + 1; r < kSincTaps; ++r) {
      const double f = a[r][p] / a[p][p];
      for (int k = p; k <= kSincTaps; ++k) a[r][k] -= f * a[p][k];
    }
  }
  for (int p = kSincTaps - 1; p >= 0; --p) {
    double v = a[p][kSincTaps];
    for (int k = p + 1; k < kSincTaps; ++k) v -= a[p][k] * c[static_cast<size_t>(k)];
    c[static_cast<size_t>(p)] = v / a[p][p];
  }
  return c;
}

korvane::Result<Resampler> Resampler::create(const SampleGrid& input, const SampleGrid& output) {
  if (korvane::Status s = check_grid(input, "input"); !s) return korvane::Failure{s.error()};
  if (korvane::Status s = check_grid(output, "output"); !s) return korvane::Failure{s.error()};
  Resampler r;
  r.input_ = input;
  r.output_ = output;
  r.table_.resize(static_cast<size_t>(kSincSteps + 1) * kSincTaps);
  for (int step = 0; step <= kSincSteps; ++step) {
    const std::array<double, kSincTaps> c =
        sinc8_coefficients(static_cast<double>(step) / kSincSteps);
    for (int j = 0; j < kSincTaps; ++j) {
      r.table_[static_cast<size_t>(step * kSincTaps + j)] = static_cast<float>(c[static_cast<size_t>(j)]);
    }
  }
  return r;
}

void Resampler::apply(std::span<const float> in, std::span<float> out) const {
  const int64_t n_in = static_cast<int64_t>(std::min<size_t>(in.size(), input_.count));
  const size_t n_out = std::min<size_t>(out.size(), static_cast<size_t>(output_.count));
  for (size_t j = 0; j < n_out; ++j) {
    // Position of output sample j in input samples: base + rem / interval.
    const int64_t offset =
        output_.start_us - input_.start_us + static_cast<int64_t>(j) * output_.interval_us;
    const int64_t base = floor_div(offset, input_.interval_us);
    const int64_t rem = offset - base * input_.interval_us;
    // The nearest tabulated step, halves up.
    const int64_t step = (2 * rem * kSincSteps + input_.interval_us) / (2 * input_.interval_us);
    const float* c = table_.data() + step * kSincTaps;
    const int64_t first = base - 3;
    // Taps t in [lo, hi) fall inside the input.
    const int64_t lo = std::clamp<int64_t>(-first, 0, kSincTaps);
    const int64_t hi = std::clamp<int64_t>(n_in - first, 0, kSincTaps);
    float acc = 0.0f;
    for (int64_t t = lo; t < hi; ++t) acc += c[t] * in[static_cast<size_t>(first + t)];
    out[j] = acc;
  }
}

}  // namespace sutools
