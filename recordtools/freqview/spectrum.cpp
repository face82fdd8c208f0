#include "recordtools/freqview/spectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <span>

#include "shared/numbers.h"
#include "shared/su_file.h"

namespace freqview {
namespace {

using korvane::ErrorCode;
using korvane::fail;

constexpr const char* kShorterThanAHeader = "shorter than one trace header";

// A real-to-complex transform of one size, planned once and run on many
// traces; the buffers belong to FFTW's allocator.
class RealTransform {
 public:
  explicit RealTransform(int32_t n)
      : n_(n),
        in_(fftwf_alloc_real(static_cast<size_t>(n))),
        out_(fftwf_alloc_complex(static_cast<size_t>(n) / 2 + 1)),
        plan_(fftwf_plan_dft_r2c_1d(n, in_, out_, FFTW_ESTIMATE)) {}
  ~RealTransform() {
    fftwf_destroy_plan(plan_);
    fftwf_free(out_);
    fftwf_free(in_);
  }
  RealTransform(const RealTransform&) = delete;
  RealTransform& operator=(const RealTransform&) = delete;

  // n input values, zero beyond what the caller writes.
  std::span<float> input() { return {in_, static_cast<size_t>(n_)}; }

  // Writes the n / 2 amplitudes of the input into `amplitudes`.
  void amplitudes(std::span<float> amplitudes) {
    fftwf_execute(plan_);
    const double scale = 1.0 / std::sqrt(static_cast<double>(n_));
    for (size_t k = 0; k < amplitudes.size(); ++k) {
      amplitudes[k] = static_cast<float>(
          std::hypot(static_cast<double>(out_[k][0]), static_cast<double>(out_[k][1])) * scale);
    }
  }

 private:
  int32_t n_;
  float* in_;
  fftwf_complex* out_;
  fftwf_plan plan_;
};

}  // namespace

int64_t next_power_of_two(int64_t n) {
  int64_t power = 1;
  while (power < n) power *= 2;
  return power;
}

std::vector<float> amplitude_spectrum(const std::vector<float>& samples) {
  const auto n = static_cast<int32_t>(samples.size());
  std::vector<float> result(samples.size() / 2);
  if (n < 2) return result;
  RealTransform transform(n);
  std::copy(samples.begin(), samples.end(), transform.input().begin());
  transform.amplitudes(result);
  return result;
}

float Spectra::amplitude(int32_t row, int32_t bin) const {
  if (row < 1 || row > trace_count || bin < 1 || bin > bins()) return 0;
  return amplitudes[static_cast<size_t>(row - 1) * static_cast<size_t>(bins()) +
                    static_cast<size_t>(bin - 1)];
}

korvane::Result<Spectra> analyse_su_file(const CommandLine& line) {
  auto file = korvane::SuFile::open(line.su_path, korvane::FileAccess::kReadOnly);
  if (!file) {
    if (file.error().code == ErrorCode::kTruncated) {
      return fail(ErrorCode::kBadFormat, kShorterThanAHeader);
    }
    if (file.error().code != ErrorCode::kBadFormat) return korvane::Failure{file.error()};
    // ns 0, or more samples a trace than the programs read, which the detail
    // names ("...: trace 1 has ns 40000, more than the 32767 samples ...").
    const std::string& detail = file.error().detail;
    return fail(ErrorCode::kBadFormat, detail.ends_with(" has ns 0") ? std::string("ns") : detail);
  }
  if (file->dt() <= 0) return fail(ErrorCode::kBadFormat, "dt");

  const int64_t window = int64_t{line.last_sample} - line.first_sample + 1;
  if (window > kMaxFftSize) return fail(ErrorCode::kOutOfRange, std::to_string(window));

  Spectra result;
  result.su_path = line.su_path;
  result.first_sample = line.first_sample;
  result.last_sample = line.last_sample;
  result.first_trace = line.first_trace;
  result.asked_last_trace = line.last_trace;
  result.last_trace = int64_t{line.last_trace} - line.first_trace >= kMaxTraces
                          ? line.first_trace + kMaxTraces - 1
                          : line.last_trace;
  result.ns = file->ns();
  result.dt = file->dt();
  if (result.last_trace > file->trace_count()) {
    return fail(ErrorCode::kTruncated, "trace " + std::to_string(result.last_trace));
  }
  result.trace_count = result.last_trace - result.first_trace + 1;
  result.fft_size = static_cast<int32_t>(next_power_of_two(window));
  result.window_duration = static_cast<double>(result.fft_size) * result.dt * 1e-6;
  result.nyquist_hz =
      static_cast<int32_t>(korvane::nearest(result.fft_size * 0.5 / result.window_duration));

  const auto bins = static_cast<size_t>(result.bins());
  result.amplitudes.assign(bins * static_cast<size_t>(result.trace_count), 0.0f);
  RealTransform transform(result.fft_size);
  const int32_t first = result.first_sample;
  size_t row = 0;
  korvane::Status read = file->read_traces(
      result.first_trace, result.trace_count, [&](const korvane::TraceView& trace) {
        std::span<float> input = transform.input();
        std::fill(input.begin(), input.end(), 0.0f);
        if (first < static_cast<int32_t>(trace.samples.size())) {
          const size_t take = std::min(input.size(), trace.samples.size() - first);
          std::copy_n(trace.samples.begin() + first, take, input.begin());
        }
        transform.amplitudes(std::span<float>(result.amplitudes).subspan(row * bins, bins));
        ++row;
        return korvane::Visit::kContinue;
      });
  if (!read) return korvane::Failure{read.error()};
  for (float a : result.amplitudes) result.spectrum_max = std::max(result.spectrum_max, a);
  return result;
}

std::string analysis_message(const korvane::Error& error) {
  switch (error.code) {
    case ErrorCode::kTruncated:
      return "Error: reading beyond end of file. ltr is probably too large.";
    case ErrorCode::kBadFormat:
      if (error.detail == "dt")
        return "Error: the sample interval (dt) of the first trace is not above 0.";
      if (error.detail == "ns")
        return "Error: the number of samples (ns) of the first trace is not above 0.";
      if (error.detail == kShorterThanAHeader)
        return "Error: the file is shorter than one trace header.";
      return "Error: " + error.detail + ".";
    case ErrorCode::kOutOfRange:
      return "Error: the sample window holds more than " + std::to_string(kMaxFftSize) +
             " samples.";
    default:
      return error.detail;
  }
}

std::string traces_cut_message(const Spectra& spectra) {
  return "At most " + std::to_string(kMaxTraces) + " traces are analysed: traces " +
         std::to_string(spectra.first_trace) + " to " + std::to_string(spectra.last_trace) +
         " are shown.";
}

Log10Result log10_checked(double x) {
  if (x > 0) return {std::log(x) * 0.43429448190325182765, MathError::kNone};
  if (x == 0) return {1.797693134862315E308, MathError::kZero};
  return {0, MathError::kNegative};
}

}  // namespace freqview
