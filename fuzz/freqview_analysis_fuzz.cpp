// freqview's spectra of a window of SU traces: a row of N / 2 amplitudes a
// trace (at most 75 traces), N the power of two that holds the window, or
// the refusal the header names.
// Input: the first sample and the window's length less 1 (two bytes each,
// the length 1 to 65536), the first trace and the traces less 1 (a byte
// each), then the SU file.

#include <cmath>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "fuzz/input_fields.h"
#include "recordtools/freqview/spectrum.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::ErrorCode;
  using korvane::fuzz::expect;
  korvane::fuzz::InputFields fields(data, size);
  freqview::CommandLine line;
  line.first_sample = static_cast<uint16_t>(fields.int16());
  line.last_sample = line.first_sample + 1 + static_cast<uint16_t>(fields.int16());
  line.first_trace = 1 + fields.byte();
  line.last_trace = line.first_trace + fields.byte();
  const std::string_view file = fields.rest();
  line.su_path = korvane::fuzz::write_scratch_file("LINE1.su", file).string();
  const korvane::fuzz::SuLayout layout = korvane::fuzz::su_layout(file);

  const auto spectra = freqview::analyse_su_file(line);
  if (!spectra) {
    const ErrorCode code = spectra.error().code;
    expect(code == ErrorCode::kBadFormat || code == ErrorCode::kTruncated ||
               code == ErrorCode::kOutOfRange,
           "a file that is there is refused as not SU, too short or too long a window");
    expect(!freqview::analysis_message(spectra.error()).empty(), "a refusal has its message");
    return 0;
  }
  expect(layout.readable && korvane::fuzz::le16(file, 116) > 0, "an SU file with an interval");
  expect(spectra->last_trace <= layout.whole_traces && spectra->trace_count >= 1 &&
             spectra->trace_count <= freqview::kMaxTraces &&
             spectra->traces_cut() == (line.last_trace - line.first_trace >= freqview::kMaxTraces),
         "whole traces of the file, 75 at most");
  const int64_t window = int64_t{line.last_sample} - line.first_sample + 1;
  expect(spectra->fft_size >= window && spectra->fft_size / 2 < window &&
             (spectra->fft_size & (spectra->fft_size - 1)) == 0,
         "N is the power of two that holds the window");
  expect(spectra->amplitudes.size() ==
             static_cast<size_t>(spectra->bins()) * static_cast<size_t>(spectra->trace_count),
         "N / 2 amplitudes a trace");
  for (const float a : spectra->amplitudes) {
    expect(std::isnan(a) || (a >= 0 && a <= spectra->spectrum_max), "amplitudes lie in 0 .. max");
  }
  return 0;
}
