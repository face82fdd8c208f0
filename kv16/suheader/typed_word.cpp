#include "kv16/suheader/typed_word.h"

#include <algorithm>
#include <string>

#include "shared/text_util.h"

namespace suheader {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), korvane::ascii_lower);
  return out;
}

}  // namespace

std::optional<int> typed_word(korvane::WordList list, std::string_view typed) {
  const std::string_view text = korvane::trim(typed);
  if (text.empty()) return 0;
  const std::string wanted = lower(text);
  for (int k = 1; k <= korvane::kHeaderWordCount; ++k) {
    if (korvane::same_nocase(korvane::trim(korvane::word_list_item(list, k)), text)) return k;
  }
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const std::string_view digits = text.substr(std::min(text.find_first_not_of('0'), text.size()));
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    const int number = std::stoi(std::string(digits));
    if (korvane::header_word(number) == nullptr) return std::nullopt;
    return number;
  }
  for (const korvane::HeaderWord& word : korvane::header_words()) {
    if (korvane::same_nocase(korvane::trim(word.title), text)) return word.number;
  }
  // The Seismic Unix names that differ from the titles are lower case.
  if (const korvane::HeaderWord* word = korvane::find_header_word(wanted)) return word->number;
  std::optional<int> found;
  for (int k = 1; k <= korvane::kHeaderWordCount; ++k) {
    if (lower(korvane::word_list_item(list, k)).find(wanted) == std::string::npos) continue;
    if (found) return std::nullopt;
    found = k;
  }
  return found;
}

}  // namespace suheader
