#pragma once
// SEG-2 files built byte by byte for the tests and benchmarks of the record
// tools: a file descriptor, one trace pointer a trace, the strings, and each
// trace's descriptor block followed by its data block, in that order.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace seg2::testing {

struct TraceSpec {
  std::vector<std::string> strings;  // "SAMPLE_INTERVAL 0.000125", ...
  uint8_t format_code = 4;
  uint32_t samples = 0;        // ns as stored
  std::vector<uint8_t> data;   // the data block, stored as it is (B = its size)
};

struct FileSpec {
  std::vector<std::string> strings;
  std::vector<TraceSpec> traces;
};

// The file's bytes.
std::string build_file(const FileSpec& spec);

// Data blocks of each format from sample values.
std::vector<uint8_t> int16_block(std::span<const int16_t> values);
std::vector<uint8_t> int32_block(std::span<const int32_t> values);
std::vector<uint8_t> float32_block(std::span<const float> values);
std::vector<uint8_t> float64_block(std::span<const double> values);

// A format-4 trace of these values with these strings.
TraceSpec float_trace(std::vector<std::string> strings, std::vector<float> values);

// Byte offset of trace k's pointer (1-based) and of trace k's descriptor block
// in the bytes build_file makes, for tests that corrupt them.
uint64_t pointer_offset(int trace);
uint64_t trace_offset(const FileSpec& spec, int trace);

}  // namespace seg2::testing
