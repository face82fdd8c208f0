#pragma once
// RAMAC radar profiles: a data file (".rd3") of traces of ns signed 16-bit
// little-endian samples without headers, trace i from byte 2 x ns x (i - 1),
// and a text header file (".rad") of "KEYWORD:value" lines.
//
// The sample interval comes from "FREQUENCY:", the sampling frequency in
// MHz (1000 / f ns), and is checked against "TIMEWINDOW:" / "SAMPLES:", the
// interval the public readers of the format take, which agrees on a sound
// header. "TIME INTERVAL:" is the time between traces and is not read.

#include <optional>
#include <string>

namespace conversion {

// The header's values; none for a keyword the header lacks.
struct RamacHeader {
  std::optional<double> samples;    // "SAMPLES:"
  std::optional<double> traces;     // "LAST TRACE:"
  std::optional<double> frequency;  // "FREQUENCY:", MHz
  std::optional<double> window;     // "TIMEWINDOW:", ns
  std::optional<double> spacing;    // "DISTANCE INTERVAL:"
};
RamacHeader read_ramac_header(std::string text);

// The sample interval in ns: 1000 / frequency; without a frequency above 0,
// the time window / samples. None when neither gives one.
std::optional<double> ramac_interval(const RamacHeader& header);

// The interval of the time window / samples when the header gives one that
// differs from 1000 / frequency by more than 1 %; none when they agree or
// either is missing.
std::optional<double> ramac_window_interval_if_other(const RamacHeader& header);

}  // namespace conversion
