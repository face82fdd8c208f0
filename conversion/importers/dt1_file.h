#pragma once
// pulseEKKO radar lines: a data file (".DT1") of traces, each a 128-byte
// trace header and ns signed 16-bit little-endian samples, and a text header
// file (".HD") of "KEYWORD = value" lines.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "conversion/importers/importer_common.h"
#include "shared/result.h"

namespace conversion {

inline constexpr uint64_t kDt1TraceHeaderBytes = 128;

// The header's values; none for a keyword the header lacks.
struct Dt1Header {
  std::optional<double> samples;         // "NUMBER OF PTS/TRC  = "
  std::optional<double> time_zero;       // "TIMEZERO AT POINT  = "
  std::optional<double> traces;          // "NUMBER OF TRACES   = "
  std::optional<double> window;          // "TOTAL TIME WINDOW  = ", ns
  std::optional<double> start_position;  // "STARTING POSITION  = "
  std::optional<double> final_position;  // "FINAL POSITION     = "
};
Dt1Header read_dt1_header(std::string text);

// The sample interval in ns (window / samples) and the trace spacing
// ((final - start) / traces, rounded to hundredths); none where a value is
// missing or a divisor 0.
std::optional<double> dt1_interval(const Dt1Header& header);
std::optional<double> dt1_spacing(const Dt1Header& header);

// Byte where the samples of trace i (from 1) begin.
uint64_t dt1_sample_offset(int64_t trace, int32_t ns);

// The reader of run_import for a radar line converted one trace a record,
// traces of a `trace_header_bytes` header (never read) and ns signed 16-bit
// samples: record i is trace i, its samples r + 1 to ns. kFileTooShort
// (before any trace is written) when the file is shorter than `traces`
// traces.
RecordReader radar_trace_reader(uint64_t trace_header_bytes, int64_t traces, int32_t ns,
                                int32_t removed);

// `job` (one file, repeat = traces) with the bytes a line of `traces` traces
// of a `trace_header_bytes` header and ns 16-bit samples takes, so that a
// shorter file is refused ("shorter than T traces of N samples") before room
// is made for a trace.
ImportJob radar_line_job(ImportJob job, uint64_t trace_header_bytes, int64_t traces, int32_t ns);

// The reader of run_import for a DT1 file converted one trace a record:
// record i is trace i; its samples r + 1 to ns. kFileTooShort (before any
// trace is written) when the file is shorter than `traces` traces.
RecordReader dt1_trace_reader(int64_t traces, int32_t ns, int32_t removed);

// Samples r + 1 to ns of trace i of a whole file's bytes into `out`
// (ns - r floats); kTruncated past the end.
korvane::Status decode_dt1_trace(std::span<const uint8_t> file, int64_t trace, int32_t ns,
                                 int32_t removed, std::span<float> out);

}  // namespace conversion
