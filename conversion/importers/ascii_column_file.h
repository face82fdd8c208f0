#pragma once
// One-column ASCII trace files: line k holds sample k of the trace, read as a
// number ("." the decimal point) and kept as a 32-bit float.

#include <cstdint>
#include <span>
#include <string_view>

#include "conversion/importers/importer_common.h"
#include "shared/result.h"

namespace conversion {

// The items of a text: fields separated by commas or line ends, up to its
// end (a one-column file: its lines; a last line end adds no item).
int64_t count_ascii_items(std::string_view text);

// The first ns lines of a text, each read as a number, into `out` (ns
// floats). kTruncated when the text has fewer lines; kOutOfRange for a value
// beyond the float range; kInvalidArgument for an `out` of another size.
korvane::Status decode_ascii_column(std::string_view text, std::span<float> out);

// The least a file of ns lines holds: a byte a line (its line end, or the
// last line's one character).
uint64_t ascii_column_bytes(int32_t ns);

// The reader of run_import for one-column files (one channel per file); the
// job's record_bytes is ascii_column_bytes.
RecordReader ascii_column_reader();

}  // namespace conversion
