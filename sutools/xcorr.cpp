#include "sutools/xcorr.h"

#include <fftw3.h>

#include <algorithm>
#include <complex>
#include <string>

namespace sutools {

// FFTW buffers and plans of one correlator. The plans are made once (with
// FFTW_ESTIMATE, which neither measures nor touches the buffers) and run on
// the same buffers, or on the pilot's spectrum buffer of the same alignment.
struct Correlator::Plans {
  CorrelationShape shape;
  int output_samples = 0;
  int n = 0;                          // FFT length
  float* time = nullptr;              // n real values
  fftwf_complex* spectrum = nullptr;  // n / 2 + 1 values
  fftwf_complex* pilot = nullptr;     // n / 2 + 1 values: the pilot's spectrum
  fftwf_plan forward = nullptr;       // time -> spectrum
  fftwf_plan backward = nullptr;      // spectrum -> time (destroys spectrum)
  bool has_pilot = false;

  Plans() = default;
  Plans(const Plans&) = delete;
  Plans& operator=(const Plans&) = delete;
  ~Plans() {
    if (forward) fftwf_destroy_plan(forward);
    if (backward) fftwf_destroy_plan(backward);
    fftwf_free(time);
    fftwf_free(spectrum);
    fftwf_free(pilot);
  }
};

int fast_fft_length(int minimum) {
  for (int n = std::max(1, minimum);; ++n) {
    int rest = n;
    for (int factor : {2, 3, 5, 7}) {
      while (rest % factor == 0) rest /= factor;
    }
    if (rest == 1) return n;
  }
}

korvane::Result<Correlator> Correlator::create(const CorrelationShape& shape) {
  using korvane::ErrorCode;
  if (shape.trace_samples < 1 || shape.pilot_samples < 1 || shape.vibroseis_samples < 0) {
    return korvane::fail(ErrorCode::kInvalidArgument,
                         "trace of " + std::to_string(shape.trace_samples) + " samples, pilot of " +
                             std::to_string(shape.pilot_samples) + ", vibroseis " +
                             std::to_string(shape.vibroseis_samples));
  }
  const int64_t full = int64_t{shape.trace_samples} + shape.pilot_samples - 1;
  const int64_t wanted = shape.vibroseis_samples > 0 ? shape.vibroseis_samples : full;
  if (wanted > kMaxTraceSamples) {
    return korvane::fail(ErrorCode::kOutOfRange, "correlated traces of " + std::to_string(wanted) +
                                                     " samples (an SU trace holds at most " +
                                                     std::to_string(kMaxTraceSamples) + ")");
  }

  auto plans = std::make_unique<Plans>();
  plans->shape = shape;
  plans->output_samples = static_cast<int>(wanted);
  // Lags up to max(nt, nsout) - 1 must not meet the negative lags folded
  // back from the end of the circular correlation.
  const int reach = std::max(shape.trace_samples, shape.vibroseis_samples);
  plans->n = fast_fft_length(reach + shape.pilot_samples - 1);
  const size_t bins = static_cast<size_t>(plans->n / 2 + 1);
  plans->time = fftwf_alloc_real(static_cast<size_t>(plans->n));
  plans->spectrum = fftwf_alloc_complex(bins);
  plans->pilot = fftwf_alloc_complex(bins);
  if (!plans->time || !plans->spectrum || !plans->pilot) {
    return korvane::fail(ErrorCode::kInvalidArgument,
                         "no memory for an FFT of " + std::to_string(plans->n));
  }
  plans->forward = fftwf_plan_dft_r2c_1d(plans->n, plans->time, plans->spectrum, FFTW_ESTIMATE);
  plans->backward = fftwf_plan_dft_c2r_1d(plans->n, plans->spectrum, plans->time, FFTW_ESTIMATE);
  if (!plans->forward || !plans->backward) {
    return korvane::fail(ErrorCode::kInvalidArgument,
                         "no FFT plan of length " + std::to_string(plans->n));
  }
  // Until a pilot is set, every correlation is 0.
  std::fill_n(&plans->pilot[0][0], 2 * bins, 0.0f);
  return Correlator(std::move(plans));
}

Correlator::Correlator(std::unique_ptr<Plans> plans) : plans_(std::move(plans)) {}
Correlator::Correlator(Correlator&&) noexcept = default;
Correlator& Correlator::operator=(Correlator&&) noexcept = default;
Correlator::~Correlator() = default;

const CorrelationShape& Correlator::shape() const {
  return plans_->shape;
}
int Correlator::output_samples() const {
  return plans_->output_samples;
}
int Correlator::fft_length() const {
  return plans_->n;
}

void Correlator::set_pilot(std::span<const float> pilot) {
  Plans& p = *plans_;
  const size_t count = std::min(pilot.size(), static_cast<size_t>(p.shape.pilot_samples));
  std::fill(p.time, p.time + p.n, 0.0f);
  std::copy_n(pilot.begin(), count, p.time);
  fftwf_execute_dft_r2c(p.forward, p.time, p.pilot);
  p.has_pilot = true;
}

void Correlator::correlate(std::span<const float> trace, std::span<float> out) {
  Plans& p = *plans_;
  const CorrelationShape& s = p.shape;
  const size_t count = std::min(trace.size(), static_cast<size_t>(s.trace_samples));
  std::fill(p.time, p.time + p.n, 0.0f);
  std::copy_n(trace.begin(), count, p.time);
  fftwf_execute(p.forward);

  // c[k] = sum_j f[j] d[j + k]  <=>  C = conj(F) D; the 1 / n undoes FFTW's
  // unscaled inverse.
  const float scale = 1.0f / static_cast<float>(p.n);
  const size_t bins = static_cast<size_t>(p.n / 2 + 1);
  for (size_t k = 0; k < bins; ++k) {
    const std::complex<float> f(p.pilot[k][0], p.pilot[k][1]);
    const std::complex<float> d(p.spectrum[k][0], p.spectrum[k][1]);
    const std::complex<float> c = std::conj(f) * d * scale;
    p.spectrum[k][0] = c.real();
    p.spectrum[k][1] = c.imag();
  }
  fftwf_execute(p.backward);

  // Circular index of lag k.
  auto lag = [&p](int64_t k) {
    const int64_t n = p.n;
    return p.time[static_cast<size_t>(((k % n) + n) % n)];
  };
  const size_t n_out = std::min(out.size(), static_cast<size_t>(p.output_samples));
  for (size_t m = 0; m < n_out; ++m) {
    const auto mm = static_cast<int64_t>(m);
    if (s.vibroseis_samples > 0) {
      // Lags at or beyond the end of the data are exactly 0.
      out[m] = mm < s.trace_samples ? lag(mm) : 0.0f;
    } else if (s.order == PilotOrder::kPilotFirst) {
      out[m] = lag(mm - (s.pilot_samples - 1));
    } else {
      out[m] = lag((s.trace_samples - 1) - mm);
    }
  }
}

}  // namespace sutools
