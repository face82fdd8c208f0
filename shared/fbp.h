#pragma once
// The first-break pick word `fbp` (word 86, signed 16 bits at byte 222 of each
// trace header): the trace's first-break time in tenths of a millisecond, 0 for
// no pick. It is the only place where picks live inside SU files.
//
// Picks in memory are milliseconds, and a time of 0 or less means "no pick"
// there too; so a negative time converts to 0 rather than to a negative word.
// Words below 0 do occur in files (older tools wrote -1 for "no pick"); they
// read back as negative times, which every caller already takes as no pick.

#include <cmath>
#include <cstdint>
#include <optional>

#include "shared/numbers.h"
#include "shared/result.h"

namespace korvane {

// `trid` values: a live trace and a killed (dead) one.
inline constexpr int16_t kTridLive = 1;
inline constexpr int16_t kTridKilled = 2;

// The word of a trace without a pick.
inline constexpr int16_t kFbpNoPick = 0;
// The largest pick the word holds, in milliseconds.
inline constexpr double kFbpLargestMs = 3276.7;

// The word for a pick of `ms` milliseconds: nearest(10 x ms), a half going to
// the even tenth (0.25 ms -> 2, 0.35 ms -> 4 where the double is exact).
// 0 for a time of 0 or less (no pick). kOutOfRange for a time that rounds
// beyond 3276.7 ms (3276.8 ms and more) and for NaN; the caller then keeps the
// word as it was.
inline Result<int16_t> fbp_from_ms(double ms) {
  if (std::isnan(ms)) return fail(ErrorCode::kOutOfRange, "pick time is not a number");
  if (ms <= 0.0) return kFbpNoPick;
  const std::optional<int16_t> tenths = to_int16(10.0 * ms);
  if (!tenths) return fail(ErrorCode::kOutOfRange, "pick beyond 3276.7 ms: " + plain_text(ms));
  return *tenths;
}

// The pick time of a word, in milliseconds (word / 10); 0 for no pick, and a
// negative time for the negative words of older files.
inline double fbp_to_ms(int16_t fbp) {
  return fbp / 10.0;
}

}  // namespace korvane
