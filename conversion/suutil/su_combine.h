#pragma once
// Record-level work on SU files: two files of one layout combined sample by
// sample, and the short records of one spread joined in time into one long
// trace per channel.
//
// Outputs are built beside their target and replace it only when complete;
// long loops report through a korvane::ProgressCallback that may stop them
// (kCancelled).

#include <cstdint>
#include <filesystem>
#include <vector>

#include "shared/atomic_file.h"
#include "shared/result.h"
#include "shared/su_file.h"

namespace conversion {

// Writes `output` as file 1 with the samples of each whole trace replaced by
// f1 x x - f2 x y (subtract) or f1 x x + f2 x y, x from file 1 and y from
// file 2 at the same place, both read with file 1's layout; headers and any
// bytes after the last whole trace are file 1's. Refused with nothing
// written: kInvalidArgument (detail: the output) when the output is file 1
// or file 2 under any spelling, or (detail "size") when the files' lengths
// differ; errors of SuFile::open for file 1 (kBadFormat for ns < 1) and of
// the reads. `progress` (traces done, traces).
korvane::Status combine_su_files(const std::filesystem::path& file1,
                                 const std::filesystem::path& file2,
                                 const std::filesystem::path& output, float f1, float f2,
                                 bool subtract, const korvane::ProgressCallback& progress = {});

// What the record appending reads of its input.
struct StackInput {
  int ns = 0;
  int16_t dt = 0;
  int32_t fldr = 0;          // of trace 1
  int64_t trace_count = 0;   // file length / (240 + 4 x ns), rounded
  // k - 1 for the first trace k whose tracf is smaller than the one before;
  // 0 when tracf never falls.
  int32_t channels = 0;
};
korvane::Result<StackInput> read_stack_input(const std::filesystem::path& path);

// The header of each channel 1 ... channels: that of the input's first trace
// whose tracf is the channel. kNotFound (detail: the channel) for a channel
// no trace has.
korvane::Result<std::vector<korvane::TraceHeader>> channel_headers(
    const std::filesystem::path& path, int32_t channels);

// One long trace: `header` with fldr `record`, tracf `channel`, ns R x K and
// `dt`, then the first K samples of each of the R traces of `channel_file`
// (read with that file's own ns, which must be K or more), appended to `out`.
// kBadFormat when the file does not hold exactly R traces or its traces are
// shorter than K; kOutOfRange when R x K exceeds 32767.
korvane::Status append_long_trace(const std::filesystem::path& channel_file,
                                  const korvane::TraceHeader& header, int32_t channel,
                                  int32_t record, int64_t records, int64_t kept, int16_t dt,
                                  korvane::OutputFile& out);

}  // namespace conversion
