// A KGS field file, read in the layout the first input byte picks (integer
// or floating samples): its layout from trace 1 and its conversion to SU. A
// readable file is whole traces and a rest; a conversion writes every whole
// trace or fails and leaves no output.

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

#include "conversion/importers/kgs_file.h"
#include "fuzz/fuzz_support.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::fuzz::expect;
  if (size == 0) return 0;
  const auto layout =
      data[0] & 1 ? conversion::KgsLayout::kFloating : conversion::KgsLayout::kInteger;
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  const fs::path input = korvane::fuzz::write_scratch_file("LINE.KGS", bytes);
  const fs::path output = korvane::fuzz::scratch_folder() / "LINE.SU";
  std::error_code ignored;
  fs::remove(output, ignored);

  const auto file = conversion::read_kgs_file(input, layout);
  if (file) {
    expect(file->ns > 0, "a readable file has samples");
    expect(file->trace_count >= 1, "a readable file holds a whole trace");
    expect(file->trace_count * file->trace_bytes() + file->partial_bytes ==
               static_cast<int64_t>(bytes.size()),
           "whole traces and a rest make the file");
    expect(file->partial_bytes >= 0 && file->partial_bytes < file->trace_bytes(),
           "the rest is less than a trace");
  }
  const auto converted = conversion::convert_kgs(input, output, layout, data[0] >> 1);
  if (converted) {
    expect(file.has_value(), "a converted file was readable");
    expect(*converted == file->trace_count, "every whole trace is converted");
    expect(fs::file_size(output) ==
               static_cast<uintmax_t>(*converted) * (240 + 4 * static_cast<uintmax_t>(file->ns)),
           "the output holds every trace");
  } else {
    expect(!fs::exists(output), "a failed conversion leaves no output");
  }
  return 0;
}
