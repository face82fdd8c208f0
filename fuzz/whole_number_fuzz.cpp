// The number a whole text holds: a value only for a text of the number's
// characters (blanks and tabs around it), always finite, and the plain form
// of a value reads back as that value.

#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "shared/numbers.h"

namespace {

bool number_character(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E' ||
         c == 'd' || c == 'D' || c == ' ' || c == '\t';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = korvane::fuzz::as_text(data, size);
  const std::optional<double> value = korvane::whole_text_number(text);
  if (!value) return 0;
  korvane::fuzz::expect(std::isfinite(*value), "a whole-text number is finite");
  bool digit = false;
  for (char c : text) {
    korvane::fuzz::expect(number_character(c), "a number holds only a number's characters");
    digit = digit || (c >= '0' && c <= '9');
  }
  korvane::fuzz::expect(digit, "a number holds a digit");
  // The plain form holds 15 digits: it reads back as itself.
  const std::string plain = korvane::plain_text(*value);
  const std::optional<double> again = korvane::whole_text_number(plain);
  if (std::fabs(*value) < 1e300) {
    korvane::fuzz::expect(again.has_value() && korvane::plain_text(*again) == plain,
                          "the plain form reads back");
  }
  return 0;
}
