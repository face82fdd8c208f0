// segdread on SEG-D records: an SU stream or a one-line error, never a crash,
// a hang or a read past the file. The first input byte picks the options
// (auxiliary channels, first record, samples per trace), the rest is the file.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"

// segdread's own main, built under this name into the target.
int segdread_main(int argc, char** argv);

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  korvane::fuzz::discard_standard_output();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t options = data[0];
  const auto tape = korvane::fuzz::write_scratch_file("tape.segd", {data + 1, size - 1});
  std::vector<std::string> words = {"segdread", "tape=" + tape.string()};
  if (options & 1) words.push_back("aux=1");
  if (options & 2) words.push_back("ptmin=2");
  if (options & 4) words.push_back("ns=" + std::to_string(1 + (options >> 3)));
  korvane::fuzz::run_tool(segdread_main, std::move(words));
  return 0;
}
