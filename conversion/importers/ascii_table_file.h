#pragma once
// ASCII tables: one column per trace, one line per time sample, commas
// between the values (read as items, ascii_items.h). Row i holds sample i of
// every trace. Radar tables exported from GSSI DZT files are centred on zero
// (the samples less 32767) with their first two samples zeroed; their ns and
// sampling rate come from the DZT header (int16 at byte 4, float at byte 10:
// the rate is 1000 / that float).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "conversion/importers/importer_common.h"
#include "shared/result.h"

namespace conversion {

// The largest table converted.
inline constexpr uint64_t kMaxTableBytes = uint64_t{1} << 30;

struct DztFields {
  int16_t ns = 0;
  float x = 0;  // 1000 / x is the sampling rate
};
// The two fields of a DZT header (its first bytes). kTruncated under 14 bytes.
korvane::Result<DztFields> read_dzt_fields(std::span<const uint8_t> header);

// The sampling rate of the float at byte 10: the text of 1000 / x in single
// precision ("15.625"), and that value rounded to 16 bits (16). No value for
// x = 0 or a rate that does not fit.
struct DztRate {
  std::string text;
  int16_t rounded = 0;
};
std::optional<DztRate> dzt_rate(float x);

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
