#pragma once
// RAMAC radar profiles: a data file (".rd3") of traces of ns signed 16-bit
// little-endian samples without headers, trace i from byte 2 x ns x (i - 1),
// and a text header file (".rad") of "KEYWORD:value" lines.

#include <optional>
#include <string>

namespace conversion {

// The header's values; none for a keyword the header lacks.
struct RamacHeader {
  std::optional<double> samples;   // "SAMPLES:"
  std::optional<double> traces;    // "LAST TRACE:"
  std::optional<double> interval;  // "TIME INTERVAL:", ns
  std::optional<double> window;    // "TIMEWINDOW:", ns
  std::optional<double> spacing;   // "DISTANCE INTERVAL:"
};
RamacHeader read_ramac_header(std::string text);

}  // namespace conversion
