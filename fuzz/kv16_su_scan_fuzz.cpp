// kv16's SU file utility scan of an SU file's headers: ns, dt and channels
// of trace 1 and the rest, the trace count from the file's length, or an
// error.

#include <cmath>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "kv16/suheader/su_file_utility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::fuzz::expect;
  const auto path = korvane::fuzz::write_scratch_file("LINE.su", {data, size});
  const auto scan = suheader::scan_su_file(path);
  expect(scan.has_value() || size < 240 || static_cast<int16_t>(data[114] | data[115] << 8) < 1,
         "a file of a whole header and samples is scanned");
  if (!scan) return 0;
  expect(size >= 240 && scan->ns >= 1, "a scanned file has a header and samples");
  const double traces = static_cast<double>(size) / (240 + 4 * static_cast<double>(scan->ns));
  expect(static_cast<double>(scan->trace_count) == std::nearbyint(traces),
         "the trace count of the file's length");
  expect(scan->channels >= 0, "channels are never negative");
  if (const auto records = suheader::records(*scan)) expect(scan->channels > 0, "records of channels");
  return 0;
}
