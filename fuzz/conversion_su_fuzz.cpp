// The conversion hub's look at an SU file: ns and dt of the first trace as
// stored (or their fallbacks), and the channel analysis of whole traces or
// an error.

#include <cstdint>

#include "conversion/hub/hub_helpers.h"
#include "fuzz/fuzz_support.h"

namespace {

int16_t stored_i16(const uint8_t* data, size_t size, size_t at) {
  if (size < 118) return 0;
  return static_cast<int16_t>(data[at] | (data[at + 1] << 8));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto path = korvane::fuzz::write_scratch_file("LINE.su", {data, size});
  conversion::ConversionState state;
  conversion::Read_Ns_Dt(path, state);
  const int16_t ns = stored_i16(data, size, 114);
  const int16_t dt = stored_i16(data, size, 116);
  korvane::fuzz::expect(state.Nb_Samples == (ns == 0 ? 1024 : ns), "ns as stored, or 1024");
  korvane::fuzz::expect(state.Sample_Interval == (dt == 0 ? 1 : dt), "dt as stored, or 1");

  conversion::ConversionState analysed;
  korvane::Result<conversion::ChannelAnalysis> analysis =
      conversion::analyse_channels(path, analysed);
  if (!analysis) return 0;
  korvane::fuzz::expect(analysis->trace_count >= 0 && analysis->channels >= 0,
                        "counts are never negative");
  korvane::fuzz::expect(analysed.Nb_Samples > 0, "a readable file has samples");
  return 0;
}
