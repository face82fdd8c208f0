// An ABEM record: the header values of its first bytes and the samples of
// the whole file, for counts sized from the header or from the first byte.

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "conversion/importers/abem_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> file(data + 1, size - 1);
  const conversion::AbemHeader header = conversion::read_abem_header(
      korvane::fuzz::as_text(file.data(), file.size()), file.size(), 0);
  korvane::fuzz::expect(header.interval > 0, "the interval is positive");
  if (header.ns) {
    korvane::fuzz::expect(header.channels >= 1, "a sample count only for channels");
    korvane::fuzz::expect(file.size() >= conversion::kAbemHeaderBytes,
                          "a sample count only past the header");
  }
  // Small counts: from the first byte, so the output stays small.
  const int32_t channels = (data[0] & 0x0f) - 1;
  const int32_t ns = (data[0] >> 4) * 4 - 1;
  if (channels >= 1 && ns >= 1) {
    std::vector<float> out(static_cast<size_t>(channels) * static_cast<size_t>(ns));
    (void)conversion::decode_abem_record(file, channels, ns, out);
    std::vector<float> wrong(out.size() + 1);
    korvane::fuzz::expect(!conversion::decode_abem_record(file, channels, ns, wrong).has_value(),
                          "an output of the wrong size is refused");
  } else {
    std::vector<float> none;
    korvane::fuzz::expect(!conversion::decode_abem_record(file, channels, ns, none).has_value(),
                          "counts below 1 are refused");
  }
  return 0;
}
