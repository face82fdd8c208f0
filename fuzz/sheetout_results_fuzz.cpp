// sheetout's results CSV beside a project: its rows as they stand, row 0
// headed by the result headings; no rows for a file that cannot be read.

#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "sheetout/project_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace sheetout;
  (void)korvane::fuzz::write_scratch_file("LINE1.csv", {data, size});
  const std::string project = (korvane::fuzz::scratch_folder() / "LINE1.KV5").string();
  const std::vector<korvane::CsvRow> rows = load_results_csv(project);
  if (rows.empty()) return 0;
  korvane::fuzz::expect(rows.front().size() > kResultHeadings.size(), "row 0 holds the headings");
  for (size_t k = 0; k < kResultHeadings.size(); ++k) {
    korvane::fuzz::expect(rows.front()[k + 1] == kResultHeadings[k], "the headings are the results'");
  }
  return 0;
}
