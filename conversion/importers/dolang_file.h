#pragma once
// Dolang records: one text file per channel (a name ending in a digit, as
// ".A01") whose first ns items are the trace's samples, unrounded, and one
// information file (".ADT") whose items 5, 6, 8 and 9 give the channels per
// record, the records, the recording time in ms and ns.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "conversion/importers/importer_common.h"
#include "shared/result.h"

namespace conversion {

struct DolangInfo {
  int16_t channels = 0;   // item 5
  int16_t records = 0;    // item 6
  int16_t length_ms = 0;  // item 8
  int16_t samples = 0;    // item 9
  // length / samples x 1000, rounded to 16 bits; 0 when samples is 0 or the
  // value does not fit.
  int16_t interval = 0;
};

// The information file's text. kTruncated naming the counts when it holds
// fewer than 9 items; kOutOfRange for a used item outside 16 bits.
korvane::Result<DolangInfo> read_dolang_info(std::string_view text);

// Whether a chosen file is a channel file: its name ends in a digit.
bool is_dolang_channel_file(std::string_view path);

// The least a channel file of ns samples holds: a byte an item.
uint64_t dolang_channel_bytes(int32_t ns);

// The reader of run_import for Dolang records of `channels` channels of `ns`
// samples: record r reads the channel files (r - 1) x channels to
// r x channels - 1 of `files`; every trace carries `time`. A channel file
// shorter than dolang_channel_bytes is refused (kFileTooShort) before it is
// read. `on_file`, when set, is told of each channel file before it is read.
RecordReader dolang_record_reader(std::vector<std::filesystem::path> files, int32_t channels,
                                  int32_t ns, RecordTime time,
                                  std::function<void(const std::filesystem::path&)> on_file = {});

}  // namespace conversion
