// SEG-2 files through the shared reader of both record tools: descriptors, string lists and data blocks are checked
// against the file's length before use.

#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "recordtools/seg2/seg2_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace seg2;
  // The string-list parser on the raw bytes, as a list at byte 0.
  for (const std::string& s : parse_string_list({data, size})) {
    korvane::fuzz::expect(s.size() <= kMaxStringChars, "strings are cut to 255 characters");
  }

  const auto path = korvane::fuzz::write_scratch_file("record.sg2", {data, size});
  korvane::Result<Seg2File> opened = Seg2File::open(path);
  if (!opened) return 0;
  const Seg2File& file = *opened;
  korvane::fuzz::expect(file.file_bytes() == size, "the file length is the input's");
  korvane::fuzz::expect(!file.read_trace_descriptor(0).has_value(), "trace 0 is refused");
  korvane::fuzz::expect(!file.read_trace_descriptor(file.trace_count() + 1).has_value(),
                        "the trace after the last is refused");
  std::vector<uint8_t> raw;
  std::vector<float> samples;
  for (int trace = 1; trace <= file.trace_count(); ++trace) {
    korvane::Result<TraceDescriptor> descriptor = file.read_trace_descriptor(trace);
    if (!descriptor) continue;
    korvane::fuzz::expect(descriptor->data_position() <= size,
                          "a descriptor read lies inside the file");
    if (file.read_samples(*descriptor, raw, samples)) {
      korvane::fuzz::expect(samples.size() == descriptor->samples, "samples read are ns samples");
    }
  }
  return 0;
}
