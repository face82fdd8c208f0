#pragma once
// Amplitude spectra of a window of SU traces.
//
// Conventions: traces are counted from 1, samples from 0 (sample s lies at
// s x dt), frequency bins from 1 (bin k lies at (k - 1) / T hertz, T being
// the window duration N x dt). The amplitude of bin k is
// |sum x(n) exp(-2 pi i (k - 1) n / N)| / sqrt(N) over n = 0 ... N - 1, x(n)
// being sample first_sample + n of the trace (0 beyond its end); no taper.
// Only bins 1 to N / 2 are kept (0 hertz up to just below the Nyquist
// frequency); every buffer is sized from the traces' ns and from N.

#include <cstdint>
#include <string>
#include <vector>

#include "recordtools/freqview/command_line.h"
#include "shared/result.h"

namespace freqview {

// At most this many traces are analysed, from the first one asked for.
inline constexpr int32_t kMaxTraces = 75;
// Longest transform: the power of two above the longest SU trace (32767
// samples); a longer sample window would only add zeros.
inline constexpr int32_t kMaxFftSize = 65536;

// The smallest power of two, from 1 and doubling, that is at least n.
int64_t next_power_of_two(int64_t n);

// Amplitudes of real samples: bins 1 to n / 2 of the transform of
// `samples` (n values, n a power of two of 2 or more), scaled by 1 / sqrt(n).
std::vector<float> amplitude_spectrum(const std::vector<float>& samples);

struct Spectra {
  std::string su_path;
  int32_t first_sample = 0;
  int32_t last_sample = 0;
  int32_t first_trace = 1;
  int32_t last_trace = 1;        // after the cut to kMaxTraces
  int32_t asked_last_trace = 1;  // as the command line gave it
  int32_t trace_count = 0;       // last_trace - first_trace + 1
  int32_t ns = 0;                // samples per trace, from trace 1
  int32_t dt = 0;                // microseconds, above 0
  int32_t fft_size = 0;          // N
  double window_duration = 0;    // T, seconds
  int32_t nyquist_hz = 0;        // 500000 / dt rounded
  float spectrum_max = 0;        // over every row and bin
  // Row r (from 1), bin k (from 1 to N / 2) at (r - 1) x N / 2 + k - 1.
  std::vector<float> amplitudes;

  bool traces_cut() const { return asked_last_trace != last_trace; }
  int32_t bins() const { return fft_size / 2; }
  // Amplitude of row r at bin k; 0 for a bin outside 1 to N / 2 or a row
  // outside 1 to trace_count.
  float amplitude(int32_t row, int32_t bin) const;
};

// Reads traces first_trace to last_trace (cut to kMaxTraces) of the SU file
// and computes their spectra. Errors:
//  kNotFound / kOpenFailed: the file cannot be opened (detail: the system's message);
//  kBadFormat: shorter than one trace header, or trace 1 says ns 0, ns above
//    32767 (the detail names it) or dt <= 0;
//  kTruncated: a trace of the window ends beyond the end of the file;
//  kOutOfRange: N would exceed kMaxFftSize;
//  kReadFailed: an I/O error.
korvane::Result<Spectra> analyse_su_file(const CommandLine& line);

// The error box text for a failure of analyse_su_file.
std::string analysis_message(const korvane::Error& error);

// The information box shown when the trace window was cut to kMaxTraces.
std::string traces_cut_message(const Spectra& spectra);

// Outcome of log10 (the codes of the old math unit).
enum class MathError { kNone = 0, kNegative = -1, kZero = -2 };
struct Log10Result {
  double value = 0;  // log10(x) for x > 0; 1.797693134862315E308 for 0; 0 below 0
  MathError error = MathError::kNone;
};
Log10Result log10_checked(double x);

}  // namespace freqview
