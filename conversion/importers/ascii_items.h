#pragma once
// Numbers of text files read as a stream of items: an item ends at a comma or
// at a line end (CR LF or LF; a last line end starts no further item), blanks
// around it and one pair of enclosing double quotes are removed, and its
// value is the number its text begins with (0 for an empty item or a text).

#include <cstdint>
#include <span>
#include <string_view>

#include "shared/result.h"

namespace conversion {

class ItemReader {
 public:
  explicit ItemReader(std::string_view text) : text_(text) {}

  // The next item's value; false at the end of the text.
  bool next(double& value);
  // Items read so far.
  int64_t count() const { return count_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int64_t count_ = 0;
};

// The number of items of a text.
int64_t count_items(std::string_view text);

// The least a text of `count` items holds: a byte each (an empty item is its
// comma or line end alone), so a file's length bounds the items it can give.
inline uint64_t least_item_bytes(uint64_t count) {
  return count;
}

enum class ItemRounding { kNone, kNearest };

// The first `out.size()` items of a text as floats (rounded to the nearest
// whole number, a half to the even one, with kNearest). kTruncated naming the
// counts ("only 5 numbers of 6") when the text holds fewer.
korvane::Status decode_items(std::string_view text, ItemRounding rounding, std::span<float> out);

}  // namespace conversion
