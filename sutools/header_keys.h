#pragma once
// Trace-header words named by their Seismic Unix keys, for the key= and sort
// parameters of the tools.
//
// Conventions:
//  - a key is a Seismic Unix header name (tracl, fldr, tracf, cdp, offset,
//    delrt, ns, dt, d1, ...), case-sensitive as in Seismic Unix, or one of the
//    suite's own word names (fbp for the first-break word at byte 222, the
//    titles of words 81 to 90);
//  - values travel as double: every int16, int32 and float32 value is exact;
//  - setting follows Seismic Unix: an integer word takes the value truncated
//    toward zero (1.9 -> 1, -1.9 -> -1), a float word the nearest float; a
//    value the word cannot hold is refused, never wrapped.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shared/result.h"
#include "shared/su_header_words.h"

namespace sutools {

// End of the header words that Seismic Unix defines and byte-swaps (words 1
// to 79, `mark` the last): bytes 210 to 239 hold the suite's own words (the
// velocities, thicknesses, `fbp`, stations) and pass every byte swap as they
// stand, so a pick written by the suite or by Seismic Unix reads the same on
// the other side.
inline constexpr size_t kSwappedHeaderBytes = 210;

// The word of that key; nullptr for a name that is no key.
const korvane::HeaderWord* find_header_key(std::string_view name);

// The word of that key; throws ToolError ("unknown header key \"name\"") for a
// name that is no key.
const korvane::HeaderWord& require_header_key(std::string_view name);

// Value of the word in the header; ns as the unsigned word it is (a trace of
// 40000 samples says 40000, where the word table reads int16).
inline double key_value(const korvane::TraceHeader& header, const korvane::HeaderWord& word) {
  if (word.number == korvane::kWordNs) return header.ns();
  return header.get(word);
}

// The value as Seismic Unix compares keys as whole numbers: float words
// truncated toward zero; NaN gives 0 and values beyond int64 are clamped.
int64_t key_long(const korvane::TraceHeader& header, const korvane::HeaderWord& word);

// Stores `value` in the word (see the conventions). kOutOfRange (detail: the
// key and the value) when the word cannot hold it; the header is then
// unchanged.
korvane::Status set_key(korvane::TraceHeader& header, const korvane::HeaderWord& word,
                        double value);

}  // namespace sutools
