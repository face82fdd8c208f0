// freqview's command line: five items or a refusal; what is accepted keeps
// the order the window relies on.

#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "recordtools/freqview/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto words = korvane::fuzz::command_words(korvane::fuzz::as_text(data, size));
  korvane::Result<freqview::CommandLine> line = freqview::parse_command_line(words);
  if (!line) return 0;
  korvane::fuzz::expect(!line->su_path.empty(), "an accepted line names a file");
  korvane::fuzz::expect(line->first_sample >= 0 && line->first_sample < line->last_sample,
                        "first sample lies before last sample");
  korvane::fuzz::expect(line->first_trace >= 1 && line->first_trace <= line->last_trace,
                        "first trace lies from 1 to last trace");
  return 0;
}
