#pragma once
// The steps every field-format importer of conversion shares: the trace
// header it writes, where each trace goes in the SU output, the 99-record
// limit, the error report, and the conversion loop that reads one record file
// after another and streams its traces into the output.
//
// Conventions:
//  - records and channels count from 1; with C channels per record, the trace
//    of record r and channel c is t = (r - 1) x C + c and begins at byte
//    (t - 1) x (240 + 4 x ns) of the output;
//  - samples are host floats; the output is little-endian whatever the host;
//  - the output takes the place of an existing file only when the whole
//    conversion succeeded (korvane::OutputFile); on any error it stays as it
//    was and nothing else is left behind;
//  - input files are only opened for reading, never created.
//
// Standard C++ only: no box is shown here; the window layer shows the report.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/result.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"

namespace conversion {

// The most records one conversion takes.
inline constexpr int kMaxRecords = 99;

// The largest ns an importer writes: the ns word is read as signed 16 bits
// by every program of the suite.
inline constexpr int32_t kMaxImportSamples = 32767;

// The most sample bytes (4 a sample) one record may take in memory.
inline constexpr uint64_t kMaxRecordBytes = uint64_t{1} << 30;

// Numbers of the conversion error report, as users have always quoted them.
enum class ImportError : int {
  kOverflow = 6,       // a number does not fit its type
  kOutOfRange = 9,     // a count or index beyond what there is
  kBadFileName = 52,   // an empty or unusable path
  kFileNotFound = 53,  // an input that does not exist
  kInputOutput = 57,   // a read or write failure
  kDiskFull = 61,      // no room left for the output
  kFileTooShort = 62,  // an input ends before the data it should hold
  kPermission = 70,    // a file or folder that may not be read or written
};

struct ImportFailure {
  ImportError number = ImportError::kInputOutput;
  std::string file;    // the file concerned; may be empty
  std::string reason;  // one line, in English
};

// "File conversion error N° " and the number in its signed form (" 53"),
// then `crlf`, the file and the reason ("/d/A2.ABM: no such file").
std::string import_error_report(const ImportFailure& failure, std::string_view crlf = "\r\n");

// The number of a korvane error met on `file`: kNotFound 53, kOpenFailed 70,
// kTruncated 62, kOutOfRange 6, kInvalidArgument 52, a write that ran out of
// room 61, any other read or write failure 57.
ImportFailure import_failure(const korvane::Error& error, std::string file);

// The recording date and time words (0 when a format has none).
struct RecordTime {
  int16_t year = 0;
  int16_t day = 0;  // day of the year, from 1
  int16_t hour = 0;
  int16_t minute = 0;
  bool operator==(const RecordTime&) const = default;
};

// Words a record file gives every trace of its record (0 when a format has
// none).
struct RecordWords {
  std::optional<int32_t> fldr;  // the record number of the file; none: its place in the list
  int16_t delrt = 0;
  int16_t lcf = 0;
  int16_t hcf = 0;
  int16_t nofilf = 0;
  int32_t sx = 0;
  int32_t sy = 0;
  bool operator==(const RecordWords&) const = default;
};

// The date and time words of a local time as the Dolang and RAMAC importers
// have always written them: year = the year's last two digits, day =
// (month - 1) x 30 + the day of the month, hour, minute.
RecordTime thirty_day_time(const std::tm& local);
// Those words of the last-modified time of a file, in local time; 0 when it
// cannot be read.
RecordTime thirty_day_file_time(const std::filesystem::path& path);

// How an importer numbers and marks its traces: the words in which the
// importers differ.
struct ImporterStyle {
  // true: every trace is record 1, its channel and cdp the trace number (one
  // trace per file); false: fldr the record, tracf the channel, cdp 0.
  bool one_record = false;
  // duse: not written (0) by one importer, 1 by the others.
  int16_t duse = 1;
  // nhs: 1, or 95 for radar traces; nvs 1 but for one importer.
  int16_t nhs = 1;
  int16_t nvs = 1;
};

// The values of one trace's header.
struct ImporterTrace {
  int32_t record = 1;   // r, from 1
  int32_t channel = 1;  // c, from 1
  int32_t trace = 1;    // t, from 1
  int32_t ns = 0;       // the low 16 bits are written
  int16_t dt = 0;       // microseconds (or what the user typed)
  RecordTime time{};
  RecordWords words{};
};

// The 240 bytes of the header: a zero header with tracl, tracr, cdpt and ep
// 0, fldr, tracf, cdp by the style (fldr from the record's words when it
// gives one), trid, nvs 1, nhs and duse by the style, sx and sy at 72 and 76,
// delrt at 108, ns and dt at 114 to 117, nofilf, lcf and hcf at 144, 148 and
// 150, and the date words at 156 to 163.
korvane::TraceHeader importer_trace_header(const ImporterStyle& style, const ImporterTrace& trace);

// Byte where trace t (from 1) begins in an output of traces of ns samples.
uint64_t trace_offset(int64_t trace, int32_t ns);

// The number of records a conversion takes: `requested` cut to kMaxRecords;
// `limited` says whether it was cut (the window then says "Maximum 99 records").
struct RecordCount {
  int count = 0;
  bool limited = false;
};
RecordCount limit_records(int requested);

// One record file read into samples: channel after channel, ns floats each.
struct RecordSamples {
  std::vector<float> samples;  // stored channels x ns
  RecordTime time{};
  RecordWords words{};
};

// Reads the record file `path` (record `record`, from 1) into `out` for the
// job's stored channels (ImportJob::stored_channels) of `ns` samples;
// `out.samples` is already sized. A failure ends the conversion with its
// report.
using RecordReader = std::function<std::optional<ImportFailure>(const std::filesystem::path& path,
                                                                int record, RecordSamples& out)>;

// Words an importer sets in each trace's header beyond importer_trace_header
// (positions, trace counters), given the trace's values.
using HeaderFinish = std::function<void(korvane::TraceHeader& header, const ImporterTrace& trace)>;

struct ImportJob {
  std::vector<std::filesystem::path> records;  // one file per record, in order
  int32_t channels = 0;                        // per record, 1 or more
  int32_t ns = 0;                              // 1 to kMaxImportSamples
  int16_t dt = 0;
  std::filesystem::path output;
  ImporterStyle style{};
  HeaderFinish finish = {};  // empty: the importer header as it is
  // When set, `records` holds one file read as this many records (a radar
  // line read one trace a record), so the job stays small whatever the
  // line's length.
  int64_t repeat = 0;
  // The bytes each record file holds at least for `channels` x `ns` samples
  // in its format (0: none checked). run_import refuses a shorter file
  // (kFileTooShort) before it makes room for its samples, so a header or a
  // typed count that claims more than its file holds allocates nothing.
  uint64_t record_bytes = 0;
  // The reason given for such a file; empty: "L bytes, shorter than the B
  // bytes at least of C channels of N samples".
  std::string short_record_reason = {};
  // The channels whose samples a record file holds (0, or a value outside 1
  // to `channels`: all of them). Room is made for these only; the channels
  // above them are written as zeros (an Ambrogeo record holds 24, whatever
  // number its header gives).
  int32_t stored_channels = 0;
};

// What a conversion did: the traces written, or its first failure.
struct ImportOutcome {
  int64_t traces = 0;
  std::optional<ImportFailure> failure;
  bool ok() const { return !failure.has_value(); }
};

// The traces a job writes: its records (or `repeat`) x its channels.
int64_t import_trace_count(const ImportJob& job);

// Called after each trace with the traces done and the total
// (import_trace_count); false cancels (the output is then left as it was,
// failure kInputOutput "cancelled").
using ImportProgress = std::function<bool(int64_t done, int64_t total)>;

// The job's first fault (channels, ns, a record at least, a record of at most
// kMaxRecordBytes of samples; no empty path), found before any file is read
// or written; none for a job that may run.
std::optional<ImportFailure> check_import_job(const ImportJob& job);

// Checks the job (check_import_job), then for every record reads its file
// and writes its traces, in trace order, into the output in blocks of about
// 1 MiB; commits the output at the end.
ImportOutcome run_import(const ImportJob& job, const RecordReader& reader,
                         const ImportProgress& progress = {});

// The lines of a text, split at CR LF or LF (a lone CR stays in its line),
// the last one kept when it has no line end: line k is element k - 1.
std::vector<std::string_view> text_lines(std::string_view text);

// The number after `keyword` in a radar header text (Read_Keyword_Number of
// the hub: any case, the first occurrence, on the same line); none when the
// keyword is missing or no line end comes within 60 characters of it. `text`
// is upper-cased.
std::optional<double> header_keyword(std::string& text, std::string_view keyword);

// True when `text`, blanks skipped, begins with a number ("12", "-.5", "+3").
bool begins_with_number(std::string_view text);

// Reads up to `limit` bytes from the start of the file at `path` (the whole
// file when it is shorter), never more: for the text headers the window
// reads. Errors of open_existing_file and of the read.
korvane::Result<std::string> read_file_start(const std::filesystem::path& path, uint64_t limit);

// The length of the file at `path` in bytes; errors of open_existing_file.
korvane::Result<uint64_t> length_of_file(const std::filesystem::path& path);

}  // namespace conversion

namespace conversion {

// The order in which a person reads file names, the order of every
// importer's records: letters compared without regard to case, each run of
// digits as the number it writes (SHOT2 before SHOT10, E1 E2 E10, 1.dat ...
// 10.dat; the number of leading zeros only breaks a tie: SHOT1 before
// SHOT01), other bytes as they are; names equal by that rule keep byte order.
bool reading_order_less(std::string_view a, std::string_view b);

// The files of a multiple-file choice as the importer windows keep them.
struct FileChoice {
  std::vector<std::string> files;  // full paths, in reading order
  std::string output;              // the first path less its last 3 characters, then "SU"
  std::string header_file;         // the second file of several, else the only one
};
// The choice of `paths` (full paths, as the dialog gives them), sorted by
// reading_order_less, so SHOT2.ABM comes before SHOT10.ABM whatever order the
// dialog gave. Empty paths give an empty choice.
FileChoice choose_files(std::vector<std::string> paths);

// The default output name of a record file: "/d/F1.ABM" -> "/d/F1.SU".
std::string default_output_name(std::string_view path);

// A conversion of `count` records from a list of `listed` files: failure 9
// when the count is below 1 or above the list.
std::optional<ImportFailure> check_record_count(size_t listed, int count);

}  // namespace conversion
