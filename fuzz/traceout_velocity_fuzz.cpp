// traceout's velocity model file: up to ten functions, each with its CDP
// read, or an error; never a value that was not in the file.

#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "traceout/section_overlays.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto path = korvane::fuzz::write_scratch_file("LINE1.vel", {data, size});
  auto functions = traceout::read_velocity_model(path);
  korvane::fuzz::expect(functions.has_value(), "a readable file gives its functions");
  korvane::fuzz::expect(functions->size() <= static_cast<size_t>(traceout::kVelocityFunctions),
                        "ten functions at most");
  for (const traceout::VelocityFunction& function : *functions) {
    const int rows = traceout::velocity_rows(function);
    korvane::fuzz::expect(rows >= 0 && rows <= 8, "a table of eight rows at most");
  }
  return 0;
}
