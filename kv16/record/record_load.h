#pragma once
// The geometry of the SU file of a spread, as loading a record establishes
// it: samples per trace, sample interval, trace count, channels per record
// and record count; the numbering of records and channels; and the checks a
// record path goes through.
//
// Counts are floored: a file of 100.6 traces holds 100 whole traces, which
// are the only ones read or written (the bytes after them are reported in
// partial_trace_bytes); 100 traces of 24 channels are 4 records. ns <= 0 and
// dt <= 0 are refused before anything is divided by them.
//
// Traces, records and channels are numbered from 1; dt is in microseconds.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shared/result.h"
#include "shared/su_file.h"

namespace kv16 {

// The files shorter than this are not drawn (they hold no usable record).
inline constexpr uint64_t kMinRecordFileBytes = 1000;

struct RecordGeometry {
  int ns = 0;                   // samples per trace (trace 1)
  int dt_us = 0;                // sample interval (trace 1)
  int64_t trace_count = 0;      // whole traces in the file
  int64_t partial_trace_bytes = 0;  // bytes after the last whole trace
  // fldr and tracf of trace 1 and tracf of trace 2 (0 when the file holds
  // one trace), for the numbering test.
  int32_t fldr_1 = 0;
  int32_t tracf_1 = 0;
  int32_t tracf_2 = 0;
  int channels = 0;    // by count_channels; 0 when the tracf words are unset
  int nb_records = 0;  // trace_count div channels; 0 when channels is 0

  bool operator==(const RecordGeometry&) const = default;
};

// Reads the geometry of an open SU file (the tracf words as far as the
// channel count needs them). kBadFormat when ns <= 0 or dt <= 0 (detail
// names the word and value), kTruncated when the file holds no whole trace.
korvane::Result<RecordGeometry> read_record_geometry(const korvane::SuFile& file);

// The same for a path, opened read-only.
korvane::Result<RecordGeometry> read_record_geometry(const std::filesystem::path& path);

// Recomputes channels and nb_records after the file has been numbered.
korvane::Status recount_channels(const korvane::SuFile& file, RecordGeometry& geometry);

// The channel count over the tracf words of traces 1, 2, ... (the file's
// order): C = the greatest tracf met, counting stops at the first tracf below
// C (the second record has begun); when the first five traces all carry the
// first trace's number the channels are unset and the count is 0. A record of
// exactly four channels numbered 1 to 4 counts 4.
class ChannelCounter {
 public:
  // Takes the tracf of the next trace; false once the count is decided.
  bool feed(int32_t tracf);
  int channels() const { return greatest_; }

 private:
  int64_t traces_ = 0;
  int32_t first_ = 0;
  int32_t greatest_ = 0;
  bool done_ = false;
};
int count_channels(std::span<const int32_t> tracf);

// The file counts as numbered when fldr of trace 1 is not 0, tracf of trace
// 1 differs from tracf of trace 2 and tracf of trace 1 is at most 1.
bool is_numbered(const RecordGeometry& geometry);

// True when ns x dt is more than 0.5 s (the recording-time question).
bool recording_time_exceeds_half_second(int ns, int dt_us);

// The channel count proposed for `records` records: trace_count / records,
// rounded to nearest; 0 for records <= 0.
int proposed_channels(int64_t trace_count, int records);

// Writes fldr = 1 + (k - 1) div channels and tracf = 1 + (k - 1) mod
// channels into every whole trace k, in place. kInvalidArgument for
// channels <= 0.
korvane::Status number_records(korvane::SuFile& file, int channels);

// The project path of a record loaded without an open project: the SU path
// with the extension of its file name replaced by ".KV5" (folders are never
// touched: Linux paths are case-sensitive). "/d/Line1.SU" -> "/d/Line1.KV5".
std::string project_file_for_record(std::string_view su_file);

// SU_File_Unfiltered for a record path: the unfiltered record (the path with
// its "_flt.su" end, of any case, replaced by ".su", found without regard to
// case) when `su_file` is a filtered copy and that file exists; else "".
std::string unfiltered_record_for(std::string_view su_file);

// The texts of the loading questions and messages.
inline constexpr std::string_view kRecordingTimeQuestion =
    "The recording time > 0.5 sec, it is probably not necessary, modify in UTILITY ?";
inline constexpr std::string_view kRecordCountQuestion =
    "Enter the total number of records for your spread";
inline constexpr std::string_view kChannelCountQuestion =
    "Enter the number of channel for each record (must be constant)";
inline constexpr std::string_view kDisplayRecordQuestion = "Do you want to display field record";
inline constexpr std::string_view kLoadDialogTitle = "Load ";
inline constexpr std::string_view kLoadDialogFilter = "Seismic Unix (SU)|*.SU|All files|*.*|";

// The message for a file that does not hold a whole number of traces.
std::string partial_trace_text(std::string_view path, const RecordGeometry& geometry);
// The message for a file whose geometry could not be read.
std::string geometry_error_text(std::string_view path, const korvane::Error& error);

}  // namespace kv16
