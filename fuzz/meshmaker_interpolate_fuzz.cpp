// The interpolation of missing stations: one line a station of the range, or
// kOutOfRange for a station beyond 32 bits or a range beyond the limit.

#include <algorithm>
#include <cstdint>
#include <optional>

#include "fuzz/fuzz_support.h"
#include "meshmaker/point_editing.h"
#include "shared/numbers.h"
#include "shared/station_xyz.h"
#include "shared/text_util.h"

namespace {

// Ranges up to the limit are written in full: their time is the benchmark's
// to measure, beyond this many stations an input would only spend the run.
constexpr int64_t kLargestRangeRun = 20'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = korvane::fuzz::as_text(data, size);
  // The stations as the header defines them: the first field of every line
  // that reads as a number.
  std::string_view rest = korvane::without_utf8_bom(text);
  std::vector<int64_t> stations;
  bool beyond = false;
  while (!rest.empty() && !beyond) {
    const auto fields = korvane::split_xyz_fields(korvane::next_line(rest));
    const std::optional<double> station = korvane::whole_text_number(fields[0]);
    if (!station) continue;
    const std::optional<int32_t> whole = korvane::to_int32(*station);
    beyond = !whole;
    if (whole) stations.push_back(*whole);
  }
  const int64_t first = stations.empty() ? 0 : stations.front();
  const int64_t last = stations.size() < 2 ? 0 : stations.back();
  const int64_t count = last < first ? 0 : last - first + 1;
  if (!beyond && count > kLargestRangeRun && count <= meshmaker::kMaxInterpolatedStations) return 0;

  korvane::Result<std::string> out = meshmaker::interpolate_stations(text);
  if (beyond || count > meshmaker::kMaxInterpolatedStations) {
    korvane::fuzz::expect(!out && out.error().code == korvane::ErrorCode::kOutOfRange,
                          "a station beyond 32 bits or a range beyond the limit is kOutOfRange");
    return 0;
  }
  korvane::fuzz::expect(out.has_value(), "a range within the limit is written");
  korvane::fuzz::expect(std::count(out->begin(), out->end(), '\n') == count,
                        "one line a station of the range");
  return 0;
}
