#pragma once
// Renumbering the numbering words of every trace header of an SU file, in
// place: trace numbers, channel numbers within a record, field record numbers,
// and the record-and-channel repair of badly numbered seismograph files.
// Standard C++ only; no box is shown.
//
// Only the words named are written (one positioned 4-byte write each); no
// sample and no other header byte is read or written, and nothing past the
// last whole trace.

#include <cstdint>
#include <filesystem>
#include <string>

#include "shared/result.h"
#include "shared/su_file.h"

namespace suheader {

// Opens an SU file for writes into its trace headers. kNotFound /
// kOpenFailed for a file that cannot be opened for writing; kTruncated for
// one shorter than a trace header; kBadFormat when trace 1 gives ns or dt
// of 0 or below. A file that is not a whole number of traces opens
// (partial_trace_bytes() > 0): its partial trace is never written.
korvane::Result<korvane::SuFile> open_for_header_writes(const std::filesystem::path& path);

// The warning shown before an edit of a file that is not a whole number of
// traces ("<path> is not a whole number of traces: its last N bytes are left
// as they are"); empty for a file of whole traces.
std::string partial_trace_warning(const korvane::SuFile& file);

// The three numbers the record repair gives trace k (from 1) of a file of
// `channels` traces a record (at least 1) whose first record is
// `first_record`.
struct RecordNumbers {
  int64_t tracl;  // k
  int64_t tracf;  // ((k - 1) mod channels) + 1
  int64_t fldr;   // first_record + (k - 1) div channels
};
RecordNumbers record_numbers(int64_t trace, int channels, int32_t first_record);

enum class Renumbering {
  kTraces,             // tracl, tracr, tracf <- k
  kChannels,           // tracl, tracr, tracf <- ((k - 1) mod channels) + 1
  kFieldRecords,       // fldr <- first_record + (k - 1) div channels; first_record
                       //   everywhere when channels is below 1
  kRecordsAndChannels, // tracl <- k, tracf <- channel, fldr <- record
};

struct RenumberRequest {
  Renumbering kind = Renumbering::kTraces;
  int channels = 0;          // kChannels and kRecordsAndChannels: at least 1
  int32_t first_record = 0;  // kFieldRecords and kRecordsAndChannels
};

// Writes the words of `request` into every whole trace of `file` (opened
// by open_for_header_writes), in file order, and gives the number of traces
// written. `progress` (traces done, total) is called every few thousand
// traces and at the end; returning false stops the run (kCancelled, the
// traces done so far keep their new numbers).
// Errors, before anything is written: kInvalidArgument for a channel count
// below 1 where one is needed; kOutOfRange when a number of the last trace
// would not fit a 32-bit word. kWriteFailed when a write fails (the run stops
// there).
korvane::Result<int64_t> renumber(korvane::SuFile& file, const RenumberRequest& request,
                                  const korvane::ProgressCallback& progress = {});

}  // namespace suheader
