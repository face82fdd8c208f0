// Reference-point files: the points up to the first whose number reads 0,
// and a lookup that reads the file once whatever it holds.

#include <cstdint>
#include <string>

#include "crossview/reference_points.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace crossview;
  const std::string text(korvane::fuzz::as_text(data, size));
  for (const ReferencePoint& point : parse_reference_points(text)) {
    korvane::fuzz::expect(point.number != 0, "no point numbered 0");
  }
  const auto path = korvane::fuzz::write_scratch_file("points.csv", text);
  ReferencePointLookup lookup("25", path.string(), [](const std::string&) {
    korvane::fuzz::broken_promise("an existing file is never said missing");
  });
  for (double x : {0.0, 10.0, -1e9}) (void)lookup.Recherche_PR(x, x);
  korvane::fuzz::expect(lookup.reads() == 1, "the file is read once");
  return 0;
}
