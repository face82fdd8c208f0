// picker's settings file: any bytes give settings (missing or bad keys their
// defaults), never a crash.

#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "recordtools/picker/picker_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto path = korvane::fuzz::write_scratch_file("PICKER.INI", {data, size});
  (void)picker::read_settings(path);
  return 0;
}
