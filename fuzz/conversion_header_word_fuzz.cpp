// Conversion's single-value readers of any file: ns and dt of the first SU
// trace header, the file length, and a 2- or 4-byte value at a byte offset
// (taken from the input's first two bytes), each the bytes as stored or none;
// the seven sweep words of trace 1 as stored.

#include <cstdint>
#include <cstring>

#include "conversion/suutil/file_size.h"
#include "conversion/suutil/header_word_reader.h"
#include "conversion/suutil/sweep_words.h"
#include "fuzz/fuzz_support.h"

namespace {

uint32_t stored(const uint8_t* data, size_t at, size_t width) {
  uint32_t value = 0;
  for (size_t i = 0; i < width; ++i) value |= static_cast<uint32_t>(data[at + i]) << (8 * i);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto path = korvane::fuzz::write_scratch_file("PICK.sgy", {data, size});
  const std::optional<conversion::NsDt> words = conversion::read_ns_dt(path);
  korvane::fuzz::expect(words.has_value() == (size >= 118), "ns and dt exactly when stored");
  if (words) {
    korvane::fuzz::expect(words->ns == static_cast<int16_t>(stored(data, 114, 2)), "ns as stored");
    korvane::fuzz::expect(words->dt == static_cast<int16_t>(stored(data, 116, 2)), "dt as stored");
  }
  const std::optional<uint64_t> length = conversion::file_length(path);
  korvane::fuzz::expect(length && *length == size, "the file's length");

  const int64_t offset = size >= 2 ? static_cast<int64_t>(stored(data, 0, 2)) - 1 : -1;
  using conversion::ValueType;
  for (ValueType type : {ValueType::kShort, ValueType::kLong, ValueType::kFloat}) {
    const size_t width = type == ValueType::kShort ? 2 : 4;
    const std::optional<double> value = conversion::read_value_at(path, offset, type);
    const bool inside = offset >= 0 && static_cast<uint64_t>(offset) + width <= size;
    korvane::fuzz::expect(value.has_value() == inside, "a value exactly inside the file");
    if (!value) continue;
    const uint32_t pattern = stored(data, static_cast<size_t>(offset), width);
    if (type == ValueType::kShort) {
      korvane::fuzz::expect(*value == static_cast<int16_t>(pattern), "short as stored");
    } else if (type == ValueType::kLong) {
      korvane::fuzz::expect(*value == static_cast<int32_t>(pattern), "long as stored");
    } else {
      float expected;
      std::memcpy(&expected, &pattern, 4);
      const float got = static_cast<float>(*value);
      korvane::fuzz::expect(
          std::memcmp(&got, &expected, 4) == 0 || (got != got && expected != expected),
          "float as stored");
    }
  }
  const korvane::Result<conversion::SweepWords> sweep = conversion::read_sweep_words(path);
  if (sweep) {
    korvane::fuzz::expect(size >= 240, "sweep words only from a whole header");
    for (size_t k = 0; k < sweep->size(); ++k)
      korvane::fuzz::expect((*sweep)[k] == static_cast<int16_t>(stored(data, 124 + 2 * k, 2)),
                            "sweep word as stored");
  }
  return 0;
}
