#pragma once
// Seismograph files of a layout the user describes: a file header of H bytes,
// then for every trace k = 1 ... N a trace header of T bytes followed by n
// samples of b bytes (signed 16-bit or 32-bit integers, or floats,
// little-endian). The first sample of trace k is at H + k x T + (k - 1) x n x b.

#include <cstdint>
#include <span>
#include <string_view>

#include "conversion/importers/importer_common.h"
#include "shared/result.h"

namespace conversion {

enum class GenericSamples { kInt16, kInt32, kFloat32 };

struct GenericLayout {
  double header_size = 0;        // H, bytes, as typed
  double trace_header_size = 0;  // T, bytes, as typed
  int32_t channels = 0;          // N
  int32_t ns = 0;                // n
  GenericSamples type = GenericSamples::kInt32;
};

// The failure text of a layout whose offsets fall before the file's start.
inline constexpr std::string_view kVerifyParameters = "Verify your parameters...";

// b: 2 for 16-bit integers, else 4.
int generic_sample_bytes(GenericSamples type);

// H + N x (T + n x b): the length of a file that matches the layout.
double generic_file_length(const GenericLayout& layout);

// The header size H for which a file of `length` bytes matches the rest of
// the layout: length - N x (T + n x b).
double generic_header_size(const GenericLayout& layout, uint64_t length);

// Byte where trace c (from 1) begins: H + c x T + (c - 1) x n x b rounded to
// a whole number. kInvalidArgument (kVerifyParameters) when it is -2 or less,
// kOutOfRange when it is -1 (before the file's start) or beyond 2^53.
korvane::Result<uint64_t> generic_trace_offset(const GenericLayout& layout, int32_t channel);

// The samples of the N traces of a whole file, trace after trace into `out`
// (N x n floats): 16-bit integers exactly, 32-bit integers rounded to the
// nearest float, floats with their bits unchanged. kTruncated when a trace
// reaches past the end; the errors of generic_trace_offset.
korvane::Status decode_generic_record(std::span<const uint8_t> file, const GenericLayout& layout,
                                      std::span<float> out);

// The length a file needs for the layout's N traces: the end of the trace
// that ends farthest (the last, or the first when the trace headers are
// negative enough). The errors of generic_trace_offset for traces 1 and N;
// kInvalidArgument for counts below 1.
korvane::Result<uint64_t> generic_record_bytes(const GenericLayout& layout);

// The reader of run_import for files of this layout; the job's record_bytes
// is generic_record_bytes, so a file shorter than the layout is refused
// before room is made for its samples.
RecordReader generic_record_reader(const GenericLayout& layout);

}  // namespace conversion
