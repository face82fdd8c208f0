// The read-back of the header words' spreadsheet sheet: any bytes give either
// one value for every chosen word of every trace of the range, each fitting
// its word, or an error that names what is wrong; the values read again from
// a sheet written out of them come back unchanged.
//
// Input: one byte for the range (first trace 1 to 4, 0 to 7 traces), one byte
// for the words chosen (0: all 90), then the sheet's text.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "kv16/suheader/header_exchange.h"
#include "shared/csv_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const suheader::TraceRange range{1 + data[0] % 4, 1 + data[0] % 4 + (data[0] >> 2) % 8 - 1};
  suheader::WordFlags words{};
  for (int w = 1; w <= korvane::kHeaderWordCount; ++w) {
    words[static_cast<size_t>(w - 1)] = data[1] == 0 || (w * 37 + data[1]) % 7 == 0;
  }
  size_t chosen = 0;
  for (bool on : words) chosen += on ? 1 : 0;
  const std::string_view text = korvane::fuzz::as_text(data + 2, size - 2);

  auto values = suheader::read_exchange_text(text, range, words);
  if (!values) {
    korvane::fuzz::expect(!values.error().detail.empty(), "an error names its cell or row");
    return 0;
  }
  korvane::fuzz::expect(values->size() == static_cast<size_t>(range.size()) * chosen,
                        "one value for every chosen word of every trace");
  std::vector<korvane::CsvRow> rows(1, korvane::CsvRow{"titles"});
  size_t k = 0;
  for (int64_t trace = range.first; trace <= range.last; ++trace) {
    korvane::CsvRow row(korvane::kHeaderWordCount);
    for (int w = 1; w <= korvane::kHeaderWordCount; ++w) {
      if (!words[static_cast<size_t>(w - 1)]) continue;
      const suheader::ExchangeValue& v = (*values)[k++];
      korvane::fuzz::expect(v.trace == trace && v.word == w, "values in trace and word order");
      if (korvane::header_word(w)->bytes == 2) {
        korvane::fuzz::expect(v.value >= -32768 && v.value <= 32767, "a 2-byte word fits 16 bits");
      }
      row[static_cast<size_t>(w - 1)] = std::to_string(v.value);
    }
    rows.push_back(std::move(row));
  }
  auto again = suheader::read_exchange_text(korvane::join_csv_text(rows), range, words);
  korvane::fuzz::expect(again && *again == *values, "a sheet of the values reads back the same");
  return 0;
}
