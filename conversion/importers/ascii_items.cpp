#include "conversion/importers/ascii_items.h"

#include "shared/numbers.h"
#include "shared/text_util.h"

namespace conversion {

bool ItemReader::next(double& value) {
  if (pos_ >= text_.size()) return false;
  size_t end = pos_;
  while (end < text_.size() && text_[end] != ',' && text_[end] != '\n') ++end;
  std::string_view item = text_.substr(pos_, end - pos_);
  if (end < text_.size() && text_[end] == '\n' && item.ends_with('\r')) item.remove_suffix(1);
  pos_ = end < text_.size() ? end + 1 : end;
  item = korvane::trim(item);
  if (item.size() >= 2 && item.front() == '"' && item.back() == '"')
    item = item.substr(1, item.size() - 2);
  value = korvane::leading_number(item);
  ++count_;
  return true;
}

int64_t count_items(std::string_view text) {
  ItemReader reader(text);
  double value = 0;
  while (reader.next(value)) {
  }
  return reader.count();
}

korvane::Status decode_items(std::string_view text, ItemRounding rounding, std::span<float> out) {
  ItemReader items(text);
  double value = 0;
  for (float& sample : out) {
    if (!items.next(value))
      return korvane::fail(korvane::ErrorCode::kTruncated,
                           "only " + korvane::plain_text(static_cast<double>(items.count())) +
                               " numbers of " +
                               korvane::plain_text(static_cast<double>(out.size())));
    sample =
        static_cast<float>(rounding == ItemRounding::kNearest ? korvane::nearest(value) : value);
  }
  return {};
}

}  // namespace conversion
