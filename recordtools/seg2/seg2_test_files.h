#pragma once
// SEG-2 files built byte by byte for the tests and benchmarks of the record
// tools: a file descriptor, one trace pointer a trace, the strings, and each
// trace's descriptor block followed by its data block, in that order.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace seg2::testing {

struct TraceSpec {
  std::vector<std::string> strings;  // "SAMPLE_INTERVAL 0.000125", ...
  uint8_t format_code = 4;
  uint32_t samples = 0;       // ns as stored
  std::vector<uint8_t> data;  // the data block, stored as it is (B = its size)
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

// One format-3 group: the exponents of samples 1 to 4 (byte 0 low and high
// nibble, then byte 1) and the four mantissa words as stored.
struct Float20Group {
  std::array<uint8_t, 4> exponents;
  std::array<uint16_t, 4> words;
};
std::vector<uint8_t> float20_block(std::span<const Float20Group> groups);

// Format-3 groups worked out by hand, with the values they hold: one's
// complement mantissas (0xFFFE is -1, 0x8000 is -32767, 0xFFFF is -0) and
// exponents 0 to 4. Both programs must read them so.
struct Float20Case {
  Float20Group group;
  std::array<float, 4> values;
};
extern const std::array<Float20Case, 3> kFloat20Cases;
// The cases' groups in one block (12 samples) and their values in order.
std::vector<uint8_t> float20_case_block();
std::vector<float> float20_case_values();

// A format-4 trace of these values with these strings.
TraceSpec float_trace(std::vector<std::string> strings, std::vector<float> values);

// Byte offset of trace k's pointer (1-based) and of trace k's descriptor block
// in the bytes build_file makes, for tests that corrupt them.
uint64_t pointer_offset(int trace);
uint64_t trace_offset(const FileSpec& spec, int trace);

}  // namespace seg2::testing
