// The scan map file beside a picture: four corners or kBadFormat; corners
// written back read as written.

#include <cmath>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "meshmaker/chart_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace meshmaker;
  korvane::Result<MapCorners> read = read_scan_map(korvane::fuzz::as_text(data, size));
  if (!read) {
    korvane::fuzz::expect(read.error().code == korvane::ErrorCode::kBadFormat,
                          "a refused file is kBadFormat");
    return 0;
  }
  // The print form keeps 15 digits: written once, the corners then read and
  // write back to the same text.
  for (double v : {read->x_min, read->x_max, read->y_min, read->y_max}) {
    if (!std::isfinite(v) || std::fabs(v) >= 1e300) return 0;
  }
  const std::string text = scan_map_text(*read);
  korvane::Result<MapCorners> again = read_scan_map(text);
  korvane::fuzz::expect(again.has_value() && scan_map_text(*again) == text,
                        "written corners read back");
  return 0;
}
