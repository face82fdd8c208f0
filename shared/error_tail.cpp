#include "shared/error_tail.h"

namespace korvane {
namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// The length of `text` cut to at most `limit` bytes without splitting a
// UTF-8 sequence: continuation bytes (10xxxxxx) before the cut go with it.
std::size_t utf8_cut(const std::string& text, std::size_t limit) {
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return end;
}

}  // namespace

ErrorTail::ErrorTail(std::size_t max_lines) : max_lines_(max_lines) {}

void ErrorTail::add(std::string_view bytes) {
  for (const char c : bytes) {
    if (c == '\n' || c == '\r') {
      end_line();
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte == 0x7F) continue;
    if (current_.empty() && is_blank(c)) continue;
    if (current_.size() > kErrorTailLineBytes) {
      current_cut_ = true;
      continue;
    }
    current_.push_back(c);
  }
}

void ErrorTail::end_line() {
  while (!current_.empty() && is_blank(current_.back())) current_.pop_back();
  if (current_.size() > kErrorTailLineBytes) {
    current_.resize(utf8_cut(current_, kErrorTailLineBytes));
    current_cut_ = true;
  }
  if (current_cut_) current_ += "...";
  if (!current_.empty() && max_lines_ > 0) {
    if (lines_.size() == max_lines_) lines_.pop_front();
    lines_.push_back(std::move(current_));
  }
  current_.clear();
  current_cut_ = false;
}

std::vector<std::string> ErrorTail::lines() const {
  ErrorTail copy = *this;
  copy.end_line();
  return {copy.lines_.begin(), copy.lines_.end()};
}

}  // namespace korvane
