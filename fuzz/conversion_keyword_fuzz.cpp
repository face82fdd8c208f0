// The numbers of a text header found after a keyword: the header upper-cased
// in place and nothing else changed, a result only when the keyword is there
// with a line end within reach. The first input byte picks the keyword.

#include <cmath>
#include <cstdint>
#include <string>

#include "conversion/hub/hub_helpers.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using conversion::KeywordResult;
  if (size == 0) return 0;
  static constexpr std::string_view kKeywords[] = {
      "SAMPLE INTERVAL", "sample rate", "NS=", "", "X", std::string_view("A\0B", 3)};
  // Keywords of their own: the text up to a line feed, when the byte says so.
  std::string_view rest = korvane::fuzz::as_text(data + 1, size - 1);
  std::string_view keyword = kKeywords[data[0] % std::size(kKeywords)];
  if (data[0] >= 128) {
    const auto split = korvane::fuzz::split_once(rest, "\n");
    keyword = split.head;
    rest = split.tail;
  }
  std::string header(rest);
  const std::string given = header;
  double result = -12345;
  const KeywordResult found = conversion::Read_Keyword_Number(header, keyword, result);
  korvane::fuzz::expect(header.size() == given.size(), "the header keeps its length");
  for (size_t i = 0; i < header.size(); ++i) {
    const char c = given[i];
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    korvane::fuzz::expect(header[i] == upper, "the header is only upper-cased");
  }
  if (found == KeywordResult::kFound) {
    // At most 60 characters of digits: always within the double range.
    korvane::fuzz::expect(std::isfinite(result), "a number found is finite");
  } else {
    korvane::fuzz::expect(result == -12345, "the result is left as it was");
  }
  if (keyword.empty()) {
    korvane::fuzz::expect(found == KeywordResult::kMissing, "an empty keyword is never found");
  }
  return 0;
}
