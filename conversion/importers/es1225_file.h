#pragma once
// ES-1225 (SEG-1) record files: the traces lie at the end of the file, N
// blocks of w x ns + 48 bytes followed by 2 final bytes, w the width of a
// sample (2 for signed 16-bit, 4 for signed 32-bit and float samples); block
// c (from 1) begins at L - 2 - (w x ns + 48) x (N - c + 1) for a file of L
// bytes, and its first w x ns bytes are channel c, little-endian. At least
// 47 bytes lie before the first block.
//
// The 16-bit layout is the instrument's; no description of the 32-bit
// layouts was found, and blocks of 2 x ns + 48 bytes cannot hold 4 x ns
// bytes of samples, so the 32-bit types take the block of their own width.

#include <cstdint>
#include <span>

#include "conversion/importers/importer_common.h"
#include "shared/result.h"

namespace conversion {

enum class Es1225Samples { kShort, kLong, kFloat };

// The text of the failure of a file too short for its traces.
inline constexpr std::string_view kWrongFileLength = "Wrong file length";

// Bytes of one channel's block: 2 x ns + 48 for kShort, 4 x ns + 48 else.
uint64_t es1225_block_bytes(Es1225Samples type, int32_t ns);

// Byte where channel c (from 1) begins in a file of `length` bytes; no value
// when the file holds fewer than 47 bytes before the first block.
std::optional<uint64_t> es1225_channel_offset(uint64_t length, Es1225Samples type, int32_t channels,
                                              int32_t ns, int32_t channel);

// The samples of a whole record file, channel after channel into `out`.
// kTruncated (kWrongFileLength) when the file is too short for its blocks or
// a read would pass its end.
korvane::Status decode_es1225_record(std::span<const uint8_t> file, Es1225Samples type,
                                     int32_t channels, int32_t ns, std::span<float> out);

// The reader of run_import for ES-1225 records: fldr is the record's place in
// the list.
RecordReader es1225_record_reader(Es1225Samples type, int32_t channels, int32_t ns);
// The blocks of every channel and the bytes around them: the least a record
// of these counts holds.
uint64_t es1225_record_bytes(Es1225Samples type, int32_t channels, int32_t ns);

}  // namespace conversion
