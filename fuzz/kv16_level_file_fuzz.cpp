// kv16's level file of the coloured sections, read from its path: the
// levels of the text in rising order, each with its own colour or the
// ramp's, or nothing for a file without a level.

#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/section_chart.h"
#include "shared/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::fuzz::expect;
  const std::string_view text = korvane::fuzz::as_text(data, size);
  const auto path = korvane::fuzz::write_scratch_file("korvane.lvl", text);
  const auto levels = korvane::read_level_file(path.string());
  const auto entries = korvane::parse_levels(text);
  expect(levels.has_value() == entries.has_value(), "a file with levels gives them");
  if (!levels) return 0;
  expect(levels->size() == entries->size(), "every level of the file");
  const auto ramp = korvane::default_level_colours(entries->size());
  for (size_t k = 0; k < levels->size(); ++k) {
    expect((*levels)[k].value == (*entries)[k].value &&
               (*levels)[k].colour == (*entries)[k].colour.value_or(ramp[k]),
           "a level keeps its value and its colour, else the ramp's");
  }
  return 0;
}
