// The header-word reader of the `pick` window.
#include "conversion/suutil/header_word_reader.h"

#include <bit>
#include <cstring>

#include "shared/su_file.h"
#include "shared/su_header_words.h"

namespace conversion {

PickWord pick_word(int entry) {
  const korvane::HeaderWord& word = korvane::header_words()[static_cast<size_t>(entry - 1)];
  return PickWord{word.description, word.offset, word.bytes, entry < 72};
}

std::optional<double> read_value_at(const std::filesystem::path& path, int64_t offset,
                                    ValueType type) {
  if (offset < 0) return std::nullopt;
  auto file = korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
  if (!file) return std::nullopt;
  uint8_t bytes[4] = {};
  const size_t width = type == ValueType::kShort ? 2 : 4;
  if (!korvane::pread_all(file->fd(), std::span<uint8_t>(bytes, width),
                          static_cast<uint64_t>(offset)))
    return std::nullopt;
  const uint32_t pattern = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                           static_cast<uint32_t>(bytes[2]) << 16 |
                           static_cast<uint32_t>(bytes[3]) << 24;
  switch (type) {
    case ValueType::kShort:
      return static_cast<int16_t>(static_cast<uint16_t>(pattern));
    case ValueType::kLong:
      return static_cast<int32_t>(pattern);
    case ValueType::kFloat:
      return std::bit_cast<float>(pattern);
  }
  return std::nullopt;
}

std::optional<uint64_t> file_length(const std::filesystem::path& path) {
  auto file = korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
  if (!file) return std::nullopt;
  std::error_code error;
  const uint64_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return size;
}

}  // namespace conversion
