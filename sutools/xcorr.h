#pragma once
// Cross-correlation of traces with a pilot (filter) trace by FFT, for suxcor.
//
// Conventions (d: a data trace of nt samples; f: the pilot, nf samples; both
// taken as 0 outside their samples):
//  - the correlation at lag k is  c[k] = sum_j f[j] * d[j + k]:  a copy of the
//    pilot delayed by D samples in the data peaks at k = +D;
//  - full correlation (vibroseis off): nt + nf - 1 output samples.
//      pilot first (first=1):   output m is c[m - (nf - 1)], lags -(nf-1) .. nt-1,
//                               so lag 0 is output sample nf - 1;
//      pilot second (first=0):  the data trace is the first element,
//                               output m is c[(nt - 1) - m], lags of the data
//                               against the pilot -(nt-1) .. nf-1, so lag 0 is
//                               output sample nt - 1;
//  - vibroseis mode (vibroseis=nsout): output m is c[m] for m = 0 .. nsout-1:
//    the correlated record starts at lag 0 (time 0) whatever `order` says;
//  - no normalisation: c is the plain sum of products (an autocorrelation's
//    lag-0 value is the pilot's energy);
//  - the FFT length is the smallest 2^a 3^b 5^c 7^d at least nt + nf - 1 (and
//    at least nsout), so the circular correlation holds every lag wanted
//    without wrap-around; the FFTW plans and buffers are made once and reused
//    for every trace.

#include <memory>
#include <span>

#include "shared/result.h"
#include "shared/su_header_words.h"

namespace sutools {

enum class PilotOrder {
  kPilotFirst,   // first=1: the pilot is the first element of the correlation
  kPilotSecond,  // first=0: the data trace is the first element
};

struct CorrelationShape {
  int trace_samples = 0;  // nt of the data traces
  int pilot_samples = 0;  // nf of the pilot
  PilotOrder order = PilotOrder::kPilotFirst;
  int vibroseis_samples = 0;  // 0: full correlation; > 0: nsout lags from 0
};

// Largest sample count an SU trace holds (ns is an unsigned 16-bit word).
inline constexpr int kMaxTraceSamples = korvane::kLargestNs;

class Correlator {
 public:
  // kInvalidArgument for a count below 1 (or a negative vibroseis count);
  // kOutOfRange when the output would exceed kMaxTraceSamples samples.
  static korvane::Result<Correlator> create(const CorrelationShape& shape);

  Correlator(Correlator&&) noexcept;
  Correlator& operator=(Correlator&&) noexcept;
  ~Correlator();

  const CorrelationShape& shape() const;
  int output_samples() const;
  int fft_length() const;

  // Takes the pilot's nf samples (its spectrum is kept until the next call).
  void set_pilot(std::span<const float> pilot);
  // Correlates one trace of nt samples with the pilot into output_samples()
  // values. set_pilot must have been called.
  void correlate(std::span<const float> trace, std::span<float> out);

 private:
  struct Plans;
  explicit Correlator(std::unique_ptr<Plans> plans);
  std::unique_ptr<Plans> plans_;
};

// Smallest n >= minimum whose only prime factors are 2, 3, 5 and 7.
int fast_fft_length(int minimum);

}  // namespace sutools
