// kv16's new-profile geometry from the headers of a spread's SU file: ns, dt,
// the rounded trace count and the largest channel, or the file's error; the
// boxes and shot table proposed from them. The first byte gives the options
// (offset shots, a typed station count), the second the geophone spacing;
// the rest is the SU file.

#include <algorithm>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "fuzz/input_fields.h"
#include "kv16/project/geometry_core.h"
#include "shared/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::fuzz::expect;
  korvane::fuzz::InputFields fields(data, size);
  const uint8_t options = fields.byte();
  const double spacing = fields.int8() / 2.0;
  const std::string_view file = fields.rest();
  const auto path = korvane::fuzz::write_scratch_file("LINE.su", file);

  const korvane::Result<kv16::SuLineHeaders> headers = kv16::read_su_line_headers(path);
  if (!headers) {
    const korvane::ErrorCode code = headers.error().code;
    expect(code == korvane::ErrorCode::kTruncated || code == korvane::ErrorCode::kBadFormat,
           "a file that is there is refused as short or not SU");
    return 0;
  }
  const korvane::fuzz::SuLayout layout = korvane::fuzz::su_layout(file);
  expect(layout.readable, "headers come from a whole trace header and 1 to 32767 samples");
  expect(headers->ns == layout.ns, "ns is trace 1's");
  expect(static_cast<double>(headers->trace_count) ==
             korvane::nearest(static_cast<double>(file.size()) /
                              static_cast<double>(layout.trace_bytes)),
         "the trace count is the file's length over the trace's, rounded");
  // The largest channel (the low half of tracf), over the whole traces only.
  int largest = 1;
  for (int64_t trace = 1; trace <= layout.whole_traces; ++trace) {
    largest = std::max<int>(largest, korvane::fuzz::le16(file, layout.offset(trace) + 12));
  }
  expect(headers->nb_geophones == largest, "the geophones are the largest channel");

  kv16::ProposeOptions propose{.offsets = (options & 1) != 0};
  if (options & 2) propose.stations = options >> 2;
  const kv16::ProposedGeometry geometry = kv16::propose_geometry(*headers, spacing, propose);
  expect(geometry.nb_geophones == headers->nb_geophones, "the proposed geophones are the file's");
  expect(geometry.nb_shots == propose.stations.value_or(kv16::shot_stations(*headers)),
         "the shot count is the typed one or the file's");
  expect(geometry.shots.size() == static_cast<size_t>(std::max(geometry.nb_shots, 0)),
         "one table row a shot");
  return 0;
}
