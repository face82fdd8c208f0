#pragma once
// PASI LCM-12 ASCII records (".asc"): numbers only, read as items
// (ascii_items.h) in file order; the first ns items are trace 1, the next ns
// trace 2, and so on. Each value is rounded to the nearest whole number, a
// half to the even one.

#include <cstdint>
#include <span>
#include <string_view>

#include "conversion/importers/importer_common.h"
#include "shared/result.h"

namespace conversion {

// The samples of `out.size()` items of a record's text (traces x ns).
// kTruncated naming the counts when the text holds fewer items.
korvane::Status decode_pasi_record(std::string_view text, std::span<float> out);

// The least a record of `traces` traces of `ns` samples holds: a byte an
// item.
uint64_t pasi_record_bytes(int32_t traces, int32_t ns);

// The reader of run_import for PASI records; the job's record_bytes is
// pasi_record_bytes, so a record shorter than its counts is refused before
// room is made for its samples.
RecordReader pasi_record_reader();

}  // namespace conversion
