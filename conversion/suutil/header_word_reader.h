#pragma once
// What the `pick` window reads, without changing the file: a trace-header word
// of the first trace of an SU or SEG-Y file, or a 2- or 4-byte value at any
// byte.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace conversion {

// The words offered by the header-word reader: words 1 to 79 of the trace
// header, with their texts, byte offsets and widths.
inline constexpr int kPickWordCount = 79;
struct PickWord {
  std::string_view text;
  int offset = 0;        // in the 240-byte trace header
  int bytes = 0;         // 2 or 4
  bool readable = true;  // false for 72 to 79, which have no fixed integer form
};
// Entry 1 to kPickWordCount; entry n is header word n.
PickWord pick_word(int entry);

enum class ValueType { kShort, kLong, kFloat };

// The little-endian value of that type at byte `offset` (counted from 0) of the
// file; none when the file cannot be read there (missing, too short, negative
// offset).
std::optional<double> read_value_at(const std::filesystem::path& path, int64_t offset,
                                    ValueType type);

// The length of the file in bytes; none when it cannot be opened.
std::optional<uint64_t> file_length(const std::filesystem::path& path);

}  // namespace conversion
