// The data file of the header word change: any bytes give values, at most
// one a line and comma, and never fail.

#include <algorithm>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "kv16/suheader/word_change.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = korvane::fuzz::as_text(data, size);
  const std::vector<double> values = suheader::data_values(text);
  const size_t separators = static_cast<size_t>(std::count(text.begin(), text.end(), ',')) +
                            static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) +
                            static_cast<size_t>(std::count(text.begin(), text.end(), '\r'));
  korvane::fuzz::expect(values.size() <= separators + 1, "at most one value a line and comma");
  korvane::fuzz::expect(text.empty() == values.empty(), "a text that is not empty gives values");
  return 0;
}
