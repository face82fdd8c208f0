#pragma once
// ASCII tables: one column per trace, one line per time sample, commas
// between the values (read as items, ascii_items.h). Row i holds sample i of
// every trace. Radar tables exported from GSSI DZT files are centred on zero
// (the samples less 32767) with their first two samples zeroed; their ns and
// sample interval come from the DZT header, read by its public layout: the
// samples per scan, a signed 16-bit integer at byte 4, and the time range of
// a scan in ns, a float at byte 26; the interval is range / samples. (The
// float at byte 10 is the scans per second, not a sampling rate.)

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "conversion/importers/importer_common.h"
#include "shared/result.h"

namespace conversion {

// The largest table converted.
inline constexpr uint64_t kMaxTableBytes = uint64_t{1} << 30;

// The bytes of a DZT header read for the radar mode.
inline constexpr size_t kDztFieldBytes = 30;

struct DztFields {
  int16_t ns = 0;      // samples per scan
  float range_ns = 0;  // time range of a scan
};
// The fields of a DZT header (its first bytes). kTruncated under
// kDztFieldBytes bytes.
korvane::Result<DztFields> read_dzt_fields(std::span<const uint8_t> header);

// The sample interval of a scan, range / ns in ns: its text in single
// precision ("0.25"), and the dt word the radar importers write, the
// interval x 1000 rounded (250). No value for ns below 1, a range that is not
// above 0, or a word that does not fit 16 bits or is 0.
struct DztInterval {
  std::string text;
  int16_t dt_word = 0;
};
std::optional<DztInterval> dzt_interval(const DztFields& fields);

// The dt word of a radar interval typed in ns: x 1000, rounded; no value
// when it is 0 or does not fit 16 bits.
std::optional<int16_t> radar_dt_word(double interval_ns);

// `traces` x `ns` values of a table's text, row by row, into `out` trace
// after trace (traces x ns floats), less 32767 and with samples 1 and 2 zero
// when `radar`. kTruncated naming the counts when the text holds fewer items.
korvane::Status decode_ascii_table(std::string_view text, int32_t traces, int32_t ns, bool radar,
                                   std::span<float> out);

// The reader of run_import for a table: one record of `traces` channels of
// `ns` samples; kOutOfRange for a file above kMaxTableBytes.
RecordReader ascii_table_reader(bool radar, int32_t traces, int32_t ns);

// Checks that a table file can hold traces x ns items and is not above
// kMaxTableBytes, before the conversion sizes its buffer.
std::optional<ImportFailure> check_ascii_table(const std::filesystem::path& path, int32_t traces,
                                               int32_t ns);

}  // namespace conversion
