// Level and colour files of the coloured maps: any text gives levels in
// rising order (or none), and colour stops within 0 .. 100.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "shared/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto levels = korvane::parse_levels(text)) {
    korvane::fuzz::expect(!levels->empty(), "levels come with at least one level");
    for (std::size_t k = 1; k < levels->size(); ++k) {
      korvane::fuzz::expect((*levels)[k - 1].value <= (*levels)[k].value, "levels rise");
    }
    for (const auto& level : *levels) {
      korvane::fuzz::expect(std::isfinite(level.value), "a level is a finite number");
      korvane::fuzz::expect(!level.colour || *level.colour <= 0xFFFFFF, "colours are 24 bits");
    }
  }
  if (const auto stops = korvane::parse_colour_stops(text)) {
    for (const auto& stop : *stops) {
      korvane::fuzz::expect(stop.position >= 0 && stop.position <= 100, "stops lie in 0 .. 100");
    }
  }
  return 0;
}
