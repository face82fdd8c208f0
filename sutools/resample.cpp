#include "sutools/resample.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <string>

namespace sutools {
namespace {

// Modified Bessel function of the first kind, order 0, by its power series
// (converges quickly for the arguments of a Kaiser window, at most kKaiserBeta).
double bessel_i0(double x) {
  double sum = 1.0;
  double term = 1.0;
  const double half = x / 2.0;
  for (int k = 1; k < 200; ++k) {
    term *= (half / k) * (half / k);
    sum += term;
    if (term < 1e-16 * sum) break;
  }
  return sum;
}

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

korvane::Result<Resampler> Resampler::create(const SampleGrid& input, const SampleGrid& output) {
  if (korvane::Status s = check_grid(input, "input"); !s) return korvane::Failure{s.error()};
  if (korvane::Status s = check_grid(output, "output"); !s) return korvane::Failure{s.error()};

  Resampler r;
  r.input_ = input;
  r.output_ = output;
  const double ratio =
      static_cast<double>(output.interval_us) / static_cast<double>(input.interval_us);
  r.cutoff_ = ratio > 1.0 ? kAntiAliasFraction / ratio : 1.0;
  // Half-width of the kernel in input samples: kLobes zero crossings of the
  // (possibly widened) sinc.
  const double reach = kLobes / r.cutoff_;
  r.half_ = std::max(1, static_cast<int>(std::ceil(reach)));
  r.taps_ = 2 * r.half_;

  const int64_t g = std::gcd(input.interval_us, output.interval_us);
  const int64_t full_period = input.interval_us / g;
  r.period_ = static_cast<int>(std::min<int64_t>(full_period, output.count));
  r.step_ = output.interval_us / g;  // input samples between outputs j and j + full_period

  r.first_tap_.resize(static_cast<size_t>(r.period_));
  r.weights_.assign(static_cast<size_t>(r.period_) * static_cast<size_t>(r.taps_), 0.0f);
  const double window_norm = bessel_i0(kKaiserBeta);
  std::vector<double> row(static_cast<size_t>(r.taps_));
  for (int p = 0; p < r.period_; ++p) {
    // Position of output sample p in input samples: base + rem / interval.
    const int64_t offset = output.start_us - input.start_us + p * output.interval_us;
    const int64_t base = floor_div(offset, input.interval_us);
    const int64_t rem = offset - base * input.interval_us;
    const double frac = static_cast<double>(rem) / static_cast<double>(input.interval_us);
    r.first_tap_[static_cast<size_t>(p)] = base - r.half_ + 1;

    float* out_row = r.weights_.data() + static_cast<size_t>(p) * static_cast<size_t>(r.taps_);
    if (rem == 0 && r.cutoff_ == 1.0) {
      // On an input sample with the full band kept: the sample itself, exactly.
      out_row[r.half_ - 1] = 1.0f;
      continue;
    }
    double sum = 0.0;
    for (int t = 0; t < r.taps_; ++t) {
      const double tau = static_cast<double>(r.half_ - 1 - t) + frac;  // input samples
      double w = 0.0;
      if (std::fabs(tau) < reach) {
        const double u = tau / reach;
        const double window = bessel_i0(kKaiserBeta * std::sqrt(1.0 - u * u)) / window_norm;
        w = r.cutoff_ * sinc(r.cutoff_ * tau) * window;
      }
      row[static_cast<size_t>(t)] = w;
      sum += w;
    }
    for (int t = 0; t < r.taps_; ++t) {
      out_row[t] = static_cast<float>(row[static_cast<size_t>(t)] / sum);
    }
  }
  return r;
}

double Resampler::cutoff_hz() const {
  return cutoff_ * 0.5 / (static_cast<double>(input_.interval_us) * 1e-6);
}

void Resampler::apply(std::span<const float> in, std::span<float> out) const {
  const int64_t n_in = static_cast<int64_t>(std::min<size_t>(in.size(), input_.count));
  const size_t n_out = std::min<size_t>(out.size(), static_cast<size_t>(output_.count));
  const size_t taps = static_cast<size_t>(taps_);
  for (size_t j = 0; j < n_out; ++j) {
    const size_t p = j % static_cast<size_t>(period_);
    const int64_t q = static_cast<int64_t>(j / static_cast<size_t>(period_));
    const int64_t first = first_tap_[p] + q * step_;
    const float* w = weights_.data() + p * taps;
    // Taps t in [lo, hi) fall inside the input.
    const int64_t lo = std::clamp<int64_t>(-first, 0, static_cast<int64_t>(taps));
    const int64_t hi = std::clamp<int64_t>(n_in - first, 0, static_cast<int64_t>(taps));
    float acc = 0.0f;
    for (int64_t t = lo; t < hi; ++t) acc += w[t] * in[static_cast<size_t>(first + t)];
    out[j] = acc;
  }
}

}  // namespace sutools
