// kv16's loading of a spread's SU file: the geometry of any bytes, or a
// refusal; records and channels never count more traces than the file holds.

#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "kv16/record/record_load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto path = korvane::fuzz::write_scratch_file("LINE.su", {data, size});
  korvane::Result<kv16::RecordGeometry> geometry = kv16::read_record_geometry(path);
  if (!geometry) return 0;
  korvane::fuzz::expect(geometry->ns > 0 && geometry->dt_us > 0, "ns and dt are above 0");
  korvane::fuzz::expect(geometry->trace_count >= 1, "a loaded file holds a whole trace");
  korvane::fuzz::expect(geometry->channels >= 0 && geometry->nb_records >= 0,
                        "counts are never negative");
  korvane::fuzz::expect(
      static_cast<int64_t>(geometry->channels) * geometry->nb_records <= geometry->trace_count,
      "the records lie inside the file's traces");
  return 0;
}
