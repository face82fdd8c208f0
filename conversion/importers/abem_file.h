#pragma once
// ABEM Terraloc Mark 3 record files (".abm"): a text header in bytes 0 to
// 2047 (lines ending in CR LF; line 11 the sample-rate code, line 113 the
// channels), then the samples channel after channel, ns signed 16-bit
// little-endian integers each, channel c from byte 2048 + (c - 1) x 2 x ns.

#include <cstdint>
#include <span>
#include <string_view>

#include "conversion/importers/importer_common.h"
#include "shared/result.h"

namespace conversion {

inline constexpr uint64_t kAbemHeaderBytes = 2048;

// The interval of a rate code: 0 to 7 give 24, 48, 100, 200, 500, 1000, 2000,
// 5000 µs; any other code gives `previous`, or 100 when that is 0.
int16_t abem_interval(int16_t code, int16_t previous);

struct AbemHeader {
  int16_t rate_code = 0;  // line 11; 0 when missing or not 16 bits
  int16_t channels = 0;   // line 113; 0 when missing or not 16 bits
  int16_t interval = 0;   // abem_interval of the code
  // (length - 2048) / channels / 2, rounded; none when the channels are
  // below 1, the file is shorter than its header or the value is not 32 bits.
  std::optional<int32_t> ns;
};

// The header values of a file of `file_length` bytes whose first bytes are
// `header` (only the first 2048 are looked at). Never fails: what cannot be
// read stays 0, as the window shows it.
AbemHeader read_abem_header(std::string_view header, uint64_t file_length,
                            int16_t previous_interval);

// The samples of `channels` channels of `ns` samples from the whole bytes of
// a record file, channel after channel into `out` (channels x ns floats).
// kTruncated when the file ends before the last sample; kInvalidArgument for
// counts below 1 or an `out` of the wrong size.
korvane::Status decode_abem_record(std::span<const uint8_t> file, int32_t channels, int32_t ns,
                                   std::span<float> out);

// The reader of run_import for ABEM records: reads only the sample bytes of
// each file, checked against its length first.
RecordReader abem_record_reader(int32_t channels, int32_t ns);
// The header and the 16-bit samples: the least a record of these counts holds.
uint64_t abem_record_bytes(int32_t channels, int32_t ns);

}  // namespace conversion
