// SU files opened in place: the geometry of trace 1, header words, samples and
// the block walk over every trace must stay inside the file's bytes.

#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "shared/su_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace korvane;
  const auto path = fuzz::write_scratch_file("record.su", {data, size});
  Result<SuFile> opened = SuFile::open(path, FileAccess::kReadOnly);
  if (!opened) return 0;
  const SuFile& file = *opened;
  fuzz::expect(file.ns() >= 1 && file.ns() <= kLargestFileNs,
               "an opened SU file has ns of 1 to 32767");
  fuzz::expect(file.file_bytes() == size, "the file length is the input's");
  const int64_t traces = file.trace_count();
  fuzz::expect(
      static_cast<uint64_t>(traces * file.trace_bytes() + file.partial_trace_bytes()) == size,
      "whole traces and the partial trace add up to the file");

  // The traces on either side of the file's range are refused.
  fuzz::expect(!file.read_header(0).has_value(), "trace 0 is refused");
  fuzz::expect(!file.read_header(traces + 1).has_value(), "the trace after the last is refused");
  if (traces == 0) return 0;
  fuzz::expect(file.read_header(traces).has_value(), "the last trace is read");
  fuzz::expect(file.read_word(traces, 1).has_value(), "word 1 of the last trace is read");
  fuzz::expect(!file.read_word(1, 91).has_value(), "word 91 is refused");
  fuzz::expect(file.read_samples(traces).has_value(), "the samples of the last trace are read");

  int64_t visited = 0;
  TraceLoopOptions options;
  options.block_bytes = 1 + size % 4096;  // small blocks cut traces at every boundary
  Status walked = file.read_traces(
      1, traces,
      [&](const TraceView& trace) {
        ++visited;
        fuzz::expect(trace.number == visited, "traces are handed over in order");
        fuzz::expect(trace.samples.size() == static_cast<size_t>(file.ns()),
                     "every trace has the file's ns samples");
        return Visit::kContinue;
      },
      options);
  fuzz::expect(walked.has_value(), "walking the file's own traces succeeds");
  fuzz::expect(visited == traces, "every trace is visited once");
  fuzz::expect(!file.read_traces(1, traces + 1, [](const TraceView&) { return Visit::kContinue; })
                    .has_value(),
               "a walk past the last trace is refused");
  return 0;
}
