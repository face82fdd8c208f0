#pragma once
// What the targets of the programs' readers take from an input before the
// file itself: a few option bytes (a count, a trace number, a time), read
// from the front of the input, then the rest as the file's bytes; and a
// folder made afresh for each input, for targets whose readers write beside
// the file (backups, temporaries, a second copy).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "fuzz/fuzz_support.h"

namespace korvane::fuzz {

// The option bytes at the front of an input; a byte past the end reads as 0,
// so that a short input still gives every option.
class InputFields {
 public:
  InputFields(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint8_t byte() { return at_ < size_ ? data_[at_++] : (at_++, uint8_t{0}); }
  int8_t int8() { return static_cast<int8_t>(byte()); }
  // Two bytes, little-endian.
  int16_t int16() {
    const uint8_t low = byte();
    return static_cast<int16_t>(low | (byte() << 8));
  }
  // Four bytes, little-endian.
  int32_t int32() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(byte()) << (8 * i);
    return static_cast<int32_t>(value);
  }
  // The bytes after the options read so far.
  std::string_view rest() const {
    if (at_ >= size_) return {};
    return {reinterpret_cast<const char*>(data_) + at_, size_ - at_};
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// scratch_folder() / name, emptied of what an earlier input left there.
inline std::filesystem::path fresh_folder(std::string_view name) {
  const std::filesystem::path folder = scratch_folder() / std::string(name);
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder, error);
  if (error) broken_promise("cannot make the folder " + folder.string());
  return folder;
}

// `bytes` written as the file `path`, replacing it.
inline void write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) broken_promise("cannot write " + path.string());
}

// The whole file; empty when it cannot be read.
inline std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Names of the entries of `folder`, sorted, joined by "|".
inline std::string folder_listing(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::string listing;
  for (const std::string& name : names) listing += name + "|";
  return listing;
}

// The little-endian 16-bit word at byte `at` of `bytes`.
inline int16_t le16(std::string_view bytes, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1])
                                                                    << 8);
}
inline void put_le16(std::string& bytes, size_t at, int16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// An SU file's traces as the programs' reader (korvane::SuFile) takes them:
// trace 1's ns, every trace that long, whole traces only.
struct SuLayout {
  bool readable = false;  // a trace header and 1 to 32767 samples
  int ns = 0;
  size_t trace_bytes = 0;
  int64_t whole_traces = 0;
  size_t offset(int64_t trace) const { return static_cast<size_t>(trace - 1) * trace_bytes; }
};
inline SuLayout su_layout(std::string_view file) {
  SuLayout layout;
  if (file.size() < 240) return layout;
  layout.ns = static_cast<uint16_t>(le16(file, 114));
  layout.trace_bytes = 240 + 4 * static_cast<size_t>(layout.ns);
  layout.whole_traces = static_cast<int64_t>(file.size() / layout.trace_bytes);
  layout.readable = layout.ns >= 1 && layout.ns <= 32767;
  return layout;
}

}  // namespace korvane::fuzz
