#pragma once
// The seven vibrator sweep words of an SU trace header (corr, sfs, sfe, slen,
// styp, stas, stae: bytes 124 to 137), read from trace 1 or written into every
// trace in place.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "shared/result.h"

namespace conversion {

inline constexpr int kSweepWordCount = 7;
inline constexpr int kFirstSweepWord = 44;  // corr; the others follow it
using SweepWords = std::array<int16_t, kSweepWordCount>;

// The words of trace 1.
korvane::Result<SweepWords> read_sweep_words(const std::filesystem::path& path);

// Called before each trace is written with its number and the trace count.
using SweepProgress = std::function<void(int64_t trace, int64_t traces)>;

// Writes the words into every whole trace of the file, touching no other byte
// and keeping its length; gives the number of traces written.
korvane::Result<int64_t> write_sweep_words(const std::filesystem::path& path,
                                           const SweepWords& words,
                                           const SweepProgress& progress = {});

}  // namespace conversion
