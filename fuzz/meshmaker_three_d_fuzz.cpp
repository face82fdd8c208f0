// The "3D.dat" point file: points whose number the file's count gives, or a
// refusal; never more points than the file has lines.

#include <algorithm>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "meshmaker/chart_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = korvane::fuzz::as_text(data, size);
  korvane::Result<meshmaker::ThreeDPoints> read = meshmaker::read_three_d_file(text);
  if (!read) {
    korvane::fuzz::expect(read.error().code == korvane::ErrorCode::kBadFormat,
                          "a refused file is kBadFormat");
    return 0;
  }
  const auto lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n') +
                                          std::count(text.begin(), text.end(), '\r')) +
                     1;
  korvane::fuzz::expect(read->points.size() + 3 <= lines + 1, "a point a line at most");
  return 0;
}
