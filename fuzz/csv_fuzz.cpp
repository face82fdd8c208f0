// Comma-separated text: any bytes split into rows, and rows joined again
// split back into the same rows.

#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "shared/csv_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = korvane::fuzz::as_text(data, size);
  for (char separator : {',', ';', '\t'}) {
    const auto rows = korvane::split_csv_text(text, separator);
    const auto again = korvane::split_csv_text(korvane::join_csv_text(rows, separator), separator);
    korvane::fuzz::expect(again == rows, "joined rows split back into the same rows");
  }
  return 0;
}
