#pragma once
// Edits of the first-break picks an SU file keeps in the fbp word (bytes
// 222-223 of every trace, tenths of a millisecond, 0 = no pick): remove the
// picks earlier than a limit, scale them, or shift them. Standard C++ only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "shared/result.h"
#include "shared/su_file.h"

namespace conversion {

enum class FbpEdit {
  kLimit = 1,  // value: limit in ms; a pick below it becomes 0
  kScale = 2,  // value: factor
  kShift = 3,  // value: ms added (negative: removed)
};

// The edit a choice text asks for: the number it reads as (" 1", "1.0"
// are 1) being 1, 2 or 3; nullopt for anything else.
std::optional<FbpEdit> fbp_edit_choice(std::string_view text);

// The new value of pick `pick`. Limit: 0 when pick / 10 < value, else the
// pick. Scale and shift: pick x value or pick + 10 x value, rounded to the
// nearest (a half to even); a negative result is 0; a result beyond 16 bits
// leaves the pick as it was, a negative one then written as 0.
int16_t edited_pick(FbpEdit edit, double value, int16_t pick);

struct FbpPass {
  int64_t traces = 0;          // whole traces visited
  int64_t changed = 0;         // picks rewritten
  int64_t partial_bytes = 0;   // bytes after the last whole trace, untouched
  int ns = 0;                  // of trace 1
};

// Applies the edit to the fbp word of every whole trace of the file, in
// place; no other byte is written, a trailing partial trace is left as it
// is. Errors of korvane::SuFile::open (kNotFound, kTruncated, kBadFormat,
// kOpenFailed for a file that cannot be written), kReadFailed/kWriteFailed
// part-way (the traces before keep their new picks); `progress` may stop
// it (kCancelled).
korvane::Result<FbpPass> edit_fbp_file(const std::filesystem::path& path, FbpEdit edit,
                                       double value,
                                       const korvane::ProgressCallback& progress = {});

}  // namespace conversion
