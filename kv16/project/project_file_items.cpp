#include "kv16/project/project_file_items.h"

#include <cmath>
#include <limits>

#include "shared/numbers.h"
#include "shared/text_util.h"

namespace kv16 {

using korvane::is_blank;
using korvane::is_line_end;

void ItemReader::take_delimiter() {
  while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
  if (pos_ >= text_.size()) {
    ended_line_ = true;
    return;
  }
  const char c = text_[pos_];
  if (c == ',') {
    ++pos_;
    ended_line_ = false;
  } else if (c == '\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    ended_line_ = true;
  } else if (c == '\n') {
    ++pos_;
    ended_line_ = true;
  } else {
    ended_line_ = false;
  }
}

std::optional<NumberItem> ItemReader::number() {
  while (pos_ < text_.size() && (is_blank(text_[pos_]) || is_line_end(text_[pos_]))) ++pos_;
  if (pos_ >= text_.size()) {
    ended_line_ = true;
    return std::nullopt;
  }
  const std::size_t start = pos_;
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (is_blank(c) || is_line_end(c) || c == ',') break;
    ++pos_;
  }
  const std::string_view item = text_.substr(start, pos_ - start);
  take_delimiter();
  return NumberItem{korvane::leading_number(item), item};
}

std::optional<std::string> ItemReader::text() {
  while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
  if (pos_ >= text_.size()) {
    ended_line_ = true;
    return std::nullopt;
  }
  std::string item;
  if (text_[pos_] == '"') {
    ++pos_;
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c != '"') {
        item.push_back(c);
      } else if (pos_ < text_.size() && text_[pos_] == '"') {
        item.push_back('"');
        ++pos_;
      } else {
        break;
      }
    }
    // Anything between the closing quote and the delimiter is not part of it.
    while (pos_ < text_.size() && text_[pos_] != ',' && !is_line_end(text_[pos_])) ++pos_;
  } else {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !is_line_end(text_[pos_])) ++pos_;
    item.assign(text_.substr(start, pos_ - start));
  }
  take_delimiter();
  return item;
}

std::string quoted_item(std::string_view text) {
  bool needs_quotes = !text.empty() && (is_blank(text.front()) || text.front() == '"');
  for (const char c : text) {
    if (c == ',' || is_line_end(c)) needs_quotes = true;
  }
  if (!needs_quotes) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted.push_back('"');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

std::size_t count_number_items(std::string_view line) {
  ItemReader reader(line);
  std::size_t count = 0;
  while (reader.number()) ++count;
  return count;
}

float pick_from_hundredths(double hundredths) {
  float pick = static_cast<float>(hundredths / 100.0);
  if (std::floor(static_cast<double>(pick) * 100.0) < hundredths) {
    pick = std::nextafter(pick, std::numeric_limits<float>::infinity());
  }
  return pick;
}

}  // namespace kv16
