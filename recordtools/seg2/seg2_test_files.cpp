#include "recordtools/seg2/seg2_test_files.h"

#include <cstring>

namespace seg2::testing {

namespace {

void put16(std::string& bytes, uint16_t value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>(value >> 8);
}
void put32(std::string& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}
void set32(std::string& bytes, uint64_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string string_list(const std::vector<std::string>& strings) {
  std::string bytes;
  for (const auto& s : strings) {
    put16(bytes, static_cast<uint16_t>(s.size() + 3));
    bytes += s;
    bytes += '\0';
  }
  put16(bytes, 0);
  return bytes;
}

uint64_t file_head_bytes(const FileSpec& spec) {
  return 32 + 4 * spec.traces.size() + string_list(spec.strings).size();
}

uint64_t trace_bytes(const TraceSpec& trace) {
  return 32 + string_list(trace.strings).size() + trace.data.size();
}

template <typename T>
std::vector<uint8_t> raw_block(std::span<const T> values) {
  std::vector<uint8_t> block(values.size() * sizeof(T));
  std::memcpy(block.data(), values.data(), block.size());  // little-endian host
  return block;
}

}  // namespace

std::string build_file(const FileSpec& spec) {
  std::string bytes;
  put16(bytes, 0x3A55);
  put16(bytes, 1);
  put16(bytes, static_cast<uint16_t>(4 * spec.traces.size()));
  put16(bytes, static_cast<uint16_t>(spec.traces.size()));
  bytes.resize(32, '\0');
  bytes.resize(32 + 4 * spec.traces.size(), '\0');
  bytes += string_list(spec.strings);
  for (size_t k = 0; k < spec.traces.size(); ++k) {
    const TraceSpec& trace = spec.traces[k];
    set32(bytes, 32 + 4 * k, static_cast<uint32_t>(bytes.size()));
    const std::string strings = string_list(trace.strings);
    put16(bytes, 0x4422);
    put16(bytes, static_cast<uint16_t>(32 + strings.size()));
    put32(bytes, static_cast<uint32_t>(trace.data.size()));
    put32(bytes, trace.samples);
    bytes += static_cast<char>(trace.format_code);
    bytes.append(19, '\0');
    bytes += strings;
    bytes.append(reinterpret_cast<const char*>(trace.data.data()), trace.data.size());
  }
  return bytes;
}

std::vector<uint8_t> int16_block(std::span<const int16_t> values) {
  return raw_block(values);
}
std::vector<uint8_t> int32_block(std::span<const int32_t> values) {
  return raw_block(values);
}
std::vector<uint8_t> float32_block(std::span<const float> values) {
  return raw_block(values);
}
std::vector<uint8_t> float64_block(std::span<const double> values) {
  return raw_block(values);
}

std::vector<uint8_t> float20_block(std::span<const Float20Group> groups) {
  std::vector<uint8_t> block;
  for (const Float20Group& g : groups) {
    block.push_back(static_cast<uint8_t>((g.exponents[0] & 0x0F) | (g.exponents[1] << 4)));
    block.push_back(static_cast<uint8_t>((g.exponents[2] & 0x0F) | (g.exponents[3] << 4)));
    for (uint16_t word : g.words) {
      block.push_back(static_cast<uint8_t>(word & 0xFF));
      block.push_back(static_cast<uint8_t>(word >> 8));
    }
  }
  return block;
}

const std::array<Float20Case, 3> kFloat20Cases = {{
    {.group = {.exponents = {0, 1, 2, 3}, .words = {0x0001, 0xFFFE, 0x7FFF, 0x8000}},
     .values = {1, -2, 131068, -262136}},
    {.group = {.exponents = {4, 0, 1, 2}, .words = {0xFFFF, 0xFFF0, 0x0064, 0xFF9B}},
     .values = {0, -15, 200, -400}},
    {.group = {.exponents = {4, 3, 0, 1}, .words = {0xFFFE, 0x0003, 0xFFFC, 0x0000}},
     .values = {-16, 24, -3, 0}},
}};

std::vector<uint8_t> float20_case_block() {
  std::vector<Float20Group> groups;
  for (const Float20Case& c : kFloat20Cases) groups.push_back(c.group);
  return float20_block(groups);
}

std::vector<float> float20_case_values() {
  std::vector<float> values;
  for (const Float20Case& c : kFloat20Cases)
    values.insert(values.end(), c.values.begin(), c.values.end());
  return values;
}

TraceSpec float_trace(std::vector<std::string> strings, std::vector<float> values) {
  TraceSpec trace;
  trace.strings = std::move(strings);
  trace.format_code = 4;
  trace.samples = static_cast<uint32_t>(values.size());
  trace.data = float32_block(values);
  return trace;
}

uint64_t pointer_offset(int trace) {
  return 32 + 4 * static_cast<uint64_t>(trace - 1);
}

uint64_t trace_offset(const FileSpec& spec, int trace) {
  uint64_t at = file_head_bytes(spec);
  for (int k = 1; k < trace; ++k) at += trace_bytes(spec.traces[static_cast<size_t>(k - 1)]);
  return at;
}

}  // namespace seg2::testing
