// fieldconv's conversion of a SEG-2 file into an SU file: every problem of
// the file is a notice, the output always a whole SU file.

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "fuzz/fuzz_support.h"
#include "recordtools/fieldconv/conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fieldconv;
  const auto input = korvane::fuzz::write_scratch_file("record.sg2", {data, size});
  const auto output = korvane::fuzz::scratch_folder() / "record.su";
  ConversionReport report = convert_seg2_files({input}, output, ConversionOptions{});
  if (report.outcome == Outcome::kComplete) {
    std::error_code error;
    const uintmax_t written = std::filesystem::file_size(output, error);
    korvane::fuzz::expect(!error, "a complete conversion leaves an SU file");
    korvane::fuzz::expect(report.traces_written == 0 || written % report.traces_written == 0,
                          "the SU file holds whole traces of one length");
  }
  return 0;
}
