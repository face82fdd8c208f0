// segyread on a SEG-Y file: an SU stream or a one-line error, never a crash,
// a hang or a read past the file. The first input byte picks the options
// (byte order, IBM conversion, format override, trace weighting, textual
// header as it is), the rest is the file.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"

// segyread's own main, built under this name into the target.
int segyread_main(int argc, char** argv);

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  korvane::fuzz::discard_standard_output();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t options = data[0];
  const auto tape = korvane::fuzz::write_scratch_file("tape.segy", {data + 1, size - 1});
  const auto folder = korvane::fuzz::scratch_folder();
  std::vector<std::string> words = {"segyread", "tape=" + tape.string(),
                                    "hfile=" + (folder / "header").string(),
                                    "bfile=" + (folder / "binary").string()};
  if (options & 1) words.push_back("endian=1");
  if (options & 2) words.push_back("conv=0");
  if (options & 4) words.push_back("over=1");
  if (options & 8) words.push_back("format=" + std::string(options & 16 ? "3" : "8"));
  if (options & 32) words.push_back("trcwt=1");
  if (options & 64) words.push_back("ebcdic=0");
  if (options & 128) words.push_back("trmin=2");
  korvane::fuzz::run_tool(segyread_main, std::move(words));
  return 0;
}
