// The correlation window's readers of an uncorrelated SU file: the record
// range, ns and interval of its first and last traces, and the records'
// pilot and geophone counts (channels taken from the input's first byte).

#include <cstdint>

#include "conversion/suutil/vibroseis.h"
#include "fuzz/fuzz_support.h"

namespace {

int32_t stored_i32(const uint8_t* data, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(data[at + i]) << (8 * i);
  return static_cast<int32_t>(value);
}

int stored_ns(const uint8_t* data) {
  return static_cast<int16_t>(data[114] | (data[115] << 8));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto path = korvane::fuzz::write_scratch_file("VIB.su", {data, size});
  const int ns = size >= 240 ? stored_ns(data) : 0;
  const uint64_t trace_bytes = 240 + 4 * static_cast<uint64_t>(ns > 0 ? ns : 0);
  const bool whole_trace = ns >= 1 && size >= trace_bytes;

  const auto read = conversion::read_uncorrelated(path);
  korvane::fuzz::expect(read.has_value() == whole_trace, "a value exactly for a whole trace");
  if (read) {
    korvane::fuzz::expect(read->ns == ns, "ns as stored");
    korvane::fuzz::expect(read->first_record == stored_i32(data, 8), "first fldr as stored");
    const size_t last = (size / trace_bytes - 1) * trace_bytes;
    korvane::fuzz::expect(read->last_record == stored_i32(data, last + 8), "last fldr as stored");
    korvane::fuzz::expect(read->sample_interval >= 1, "an interval of 1 or more");
  }

  const int32_t channels = size > 0 ? data[0] % 8 : 0;
  const auto scan = conversion::scan_records(path, channels);
  if (!scan) return 0;
  korvane::fuzz::expect(whole_trace && size % trace_bytes == 0, "only whole traces scanned");
  int64_t traces = 0;
  for (size_t i = 0; i < scan->size(); ++i) {
    const conversion::RecordTraces& record = (*scan)[i];
    korvane::fuzz::expect(i == 0 || (*scan)[i - 1].record < record.record, "records rising");
    korvane::fuzz::expect(record.traces >= 1 && record.pilots + record.geophones <= record.traces,
                          "pilots and geophones among the record's traces");
    traces += record.traces;
  }
  korvane::fuzz::expect(static_cast<uint64_t>(traces) * trace_bytes == size, "every trace counted");
  return 0;
}
