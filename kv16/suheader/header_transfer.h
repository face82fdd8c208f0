#pragma once
// Trace headers copied in place from one SU file into another of the same
// trace count: whole headers, or one word of every trace (listed, if asked,
// in a text file). Samples are never read or written. Standard C++ only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/result.h"
#include "shared/su_file.h"

namespace suheader {

// The text file of a one-word copy: the output path less its last three
// characters, then "_val.txt" ("a.su" -> "a_val.txt", "a.sgy" -> "a._val.txt").
std::string values_path_for(const std::string& output);

// The lines of that file: each value in the signed text form, one blank, CR LF.
std::string values_text(const std::vector<int32_t>& values);

// Copies the 240 bytes of every trace header of `input` over those of
// `output` (opened for header writes), each trace at its own file's position.
// Errors, before any write: kInvalidArgument when the trace counts differ
// (detail "trace counts") or the files' ns differ (detail "ns": the copy
// would write the input's ns into the output). `progress` may stop the copy
// (kCancelled).
korvane::Result<int64_t> Copy_All_Header(const korvane::SuFile& input, korvane::SuFile& output,
                                         const korvane::ProgressCallback& progress = {});

// Copies the bytes of word `word` (1 .. 90) of every trace, unchanged (words
// 72 to 78 as their raw 32 bits), each file at its own trace positions, and
// gives the values copied: 2-byte words as signed 16-bit, 4-byte words as
// signed 32-bit integers. Errors, before any write: kInvalidArgument for a
// word outside 1 .. 90, differing trace counts, or word 39 or 40 between
// files whose ns differ.
korvane::Result<std::vector<int32_t>> Copy_one_word(
    const korvane::SuFile& input, korvane::SuFile& output, int word,
    const korvane::ProgressCallback& progress = {});

}  // namespace suheader
