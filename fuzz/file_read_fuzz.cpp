// Whole small files: a file's bytes come back exactly as stored, or
// kOutOfRange when they pass the limit; the first input byte picks the limit.

#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "shared/file_read.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint64_t limit = data[0] == 0xFF ? korvane::kSmallFileLimit : data[0];
  const std::string_view bytes = korvane::fuzz::as_text(data + 1, size - 1);
  const auto path = korvane::fuzz::write_scratch_file("whole.txt", bytes);
  korvane::Result<std::string> read = korvane::read_whole_file(path, limit);
  if (bytes.size() > limit) {
    korvane::fuzz::expect(!read && read.error().code == korvane::ErrorCode::kOutOfRange,
                          "a file beyond the limit is kOutOfRange");
  } else {
    korvane::fuzz::expect(read.has_value() && *read == bytes, "a file reads as stored");
  }
  // A folder is refused, never read.
  korvane::Result<std::string> folder = korvane::read_whole_file(korvane::fuzz::scratch_folder());
  korvane::fuzz::expect(!folder && folder.error().code == korvane::ErrorCode::kOpenFailed,
                        "a folder is kOpenFailed");
  return 0;
}
