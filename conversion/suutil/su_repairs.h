#pragma once
// Repairs of a line's SU files: the channel order of records mirrored in
// place, SU files joined into one, and a run of traces copied out of a file.
//
// None of them ever loses a file: the reversal writes only the sample bytes of
// the traces it mirrors, after checking that they lie inside the file's whole
// traces; the joined and extracted files are built beside their output and
// take its place only when complete. Copies go in 1 MiB blocks, never a whole
// file at once. Long loops report through a korvane::ProgressCallback, which
// may stop them (kCancelled).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/file_tests.h"
#include "shared/result.h"
#include "shared/su_file.h"

namespace conversion {

// Whether two paths name one file, however spelled (shared/file_tests.h).
using korvane::same_file;

// What the channel order reversal reads of a file.
struct ReversalFile {
  int ns = 0;
  int16_t dt = 0;
  // File length / (240 + 4 x ns), rounded (halves to even).
  int64_t trace_count = 0;
  // The largest tracf (as a 16-bit number) of traces 1, 2, ... up to the
  // first that falls below it; 0 when trace 5 repeats the tracf of trace 1.
  int32_t channels = 0;
  // trace_count / channels rounded; 0 without channels.
  int64_t records = 0;
};

// Errors of korvane::SuFile::open (kNotFound, kTruncated, kBadFormat).
korvane::Result<ReversalFile> read_reversal_file(const std::filesystem::path& path);

struct ReversalRange {
  int64_t channels = 0;       // C: traces per record
  int64_t first_channel = 0;  // F
  int64_t last_channel = 0;   // L
  int64_t first_record = 0;
  int64_t last_record = 0;
};

// Writes the samples of traces a ... b of every record r of the range back
// mirrored (trace a + k gets the samples of trace b - k), a = (r - 1) x C + F,
// b = (r - 1) x C + L; headers and every other byte stay. F above L, or a
// first record above the last, moves nothing. Refused with the file
// unchanged: errors of SuFile::open for a missing or non-SU file;
// kInvalidArgument for C, F or a record below 1 or L above C; kOutOfRange
// when the last trace reached lies past the file's whole traces.
// `progress` (records done, records) after each record.
korvane::Status reverse_channels(const std::filesystem::path& path, const ReversalRange& range,
                                 const korvane::ProgressCallback& progress = {});

// Joins the files byte for byte, in order, into `output`, which is replaced
// only when all of them are in. kInvalidArgument for an empty list, or
// (detail: the output) when the output is one of the inputs under any
// spelling; kNotFound / kOpenFailed / kReadFailed (detail: the input) for an
// input that cannot be read; kWriteFailed for the output. `progress` (files
// done, files) after each file.
korvane::Status merge_su_files(std::span<const std::filesystem::path> inputs,
                               const std::filesystem::path& output,
                               const korvane::ProgressCallback& progress = {});

// Copies traces first ... last of an SU file, headers and samples as they
// stand, into `output`, replaced when complete; first above last gives an
// empty file. kInvalidArgument when the output is the input under any
// spelling; errors of SuFile::open for the input; kOutOfRange for a trace
// outside 1 ... trace count. Gives the bytes written. `progress` (traces
// done, traces).
korvane::Result<uint64_t> extract_traces(const std::filesystem::path& input,
                                         const std::filesystem::path& output, int64_t first,
                                         int64_t last,
                                         const korvane::ProgressCallback& progress = {});

// The names of the addition mode: the text split at blanks into at most 20
// names, the first the folder; the paths folder / name of names 2 ... up to
// the first empty one.
std::vector<std::filesystem::path> addition_paths(std::string_view text);

// Joins the paths into `output` through Concat_Files (the first copied, the
// others appended). kInvalidArgument for no path or an output that is one of
// them; errors of Concat_Files.
korvane::Status add_files(std::span<const std::filesystem::path> paths,
                          const std::filesystem::path& output);

}  // namespace conversion
