#pragma once
// OYO McSEIS 170 record files (".org"): a 6144-byte header whose numbers are
// ASCII fields of fixed width (record number at 2816, channels at 2866, ns at
// 2870, the interval in ms at 2875, delay at 2881, low cut, high cut and notch
// at 2891, 2896 and 2901, source x and y at 2906 and 2913), then channel c
// from byte 6144 + (c - 1) x 4 x ns: ns signed 32-bit little-endian integers,
// or ns signed 16-bit ones for short-integer records (the channels still
// 4 x ns bytes apart).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "conversion/importers/importer_common.h"
#include "shared/result.h"

namespace conversion {

inline constexpr uint64_t kOyoHeaderBytes = 6144;

enum class OyoSamples { kLong, kShort };

// The record parameters of a first file, each field's text as it stands
// (blank or shorter when the file ends before it).
struct OyoParameters {
  std::string channels;  // 4 characters at 2866
  std::string samples;   // 4 characters at 2870
  std::string interval;  // 5 characters at 2875, milliseconds
};
OyoParameters read_oyo_parameters(std::string_view header);

// The words of a record's header (the first 6144 bytes, or fewer): fldr,
// delrt, lcf, hcf, nofilf, sx, sy. kOutOfRange naming the field for a value
// that does not fit its word; kTruncated when the header is shorter than its
// fields.
korvane::Result<RecordWords> read_oyo_words(std::string_view header);

// The samples of a whole record file, channel after channel into `out`.
// kTruncated when the file ends before the last sample read.
korvane::Status decode_oyo_record(std::span<const uint8_t> file, OyoSamples type, int32_t channels,
                                  int32_t ns, std::span<float> out);

// The reader of run_import for OYO records.
RecordReader oyo_record_reader(OyoSamples type, int32_t channels, int32_t ns);
// Bytes from the start of a record file to the end of its last sample
// (channels of 1 or more): the least a record of these counts holds.
uint64_t oyo_record_bytes(OyoSamples type, int32_t channels, int32_t ns);

}  // namespace conversion
