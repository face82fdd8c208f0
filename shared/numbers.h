#pragma once
// Numbers as the suite reads and writes them in files, boxes and messages.
// Every reader and writer of the suite goes through this module, so that "."
// is the decimal point whatever the user's locale.

#include <cmath>
#include <cstdint>
#include <optional>

namespace korvane {

// Nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2). NaN stays NaN.
inline double nearest(double x) {
  double r = std::round(x);  // halves away from zero
  if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
  return r;
}

// Whole part: rounds down, towards minus infinity (-0.5 -> -1).
inline double whole_part(double x) { return std::floor(x); }

// Nearest 16- or 32-bit integer; no value when the rounded number does not fit
// (or is NaN): out-of-range values are a failure, never wrapped.
inline std::optional<int16_t> to_int16(double x) {
  double r = nearest(x);
  if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
  return static_cast<int16_t>(r);
}
inline std::optional<int32_t> to_int32(double x) {
  double r = nearest(x);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
  return static_cast<int32_t>(r);
}

}  // namespace korvane
