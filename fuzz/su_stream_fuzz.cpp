// SU trace streams read from a file descriptor as the tools read their
// standard input: whole traces of one ns, or an error naming the trace, and
// the same error again on every later call.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "shared/su_file.h"
#include "shared/su_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace korvane;
  const auto path = fuzz::write_scratch_file("stream.su", {data, size});
  FileHandle fd(open(path.c_str(), O_RDONLY));
  if (fd.fd() < 0) fuzz::broken_promise("cannot reopen the scratch file");
  // Small reads put the end of a read anywhere inside a trace.
  const size_t block = size == 0 ? 1 : 1 + data[0] % 512;
  SuStreamReader reader(fd.fd(), block);
  uint64_t bytes = 0;
  while (true) {
    Result<std::optional<TraceView>> next = reader.next();
    if (!next) {
      Result<std::optional<TraceView>> again = reader.next();
      fuzz::expect(!again.has_value() && again.error().code == next.error().code,
                   "an error repeats on the next call");
      break;
    }
    if (!next->has_value()) {
      fuzz::expect(bytes == size, "a clean end comes after every byte was handed out");
      break;
    }
    const TraceView& trace = **next;
    fuzz::expect(trace.samples.size() == static_cast<size_t>(reader.ns()),
                 "every trace has the stream's ns");
    fuzz::expect(trace.number == reader.traces_read(), "traces are numbered in order");
    bytes += 240 + 4 * trace.samples.size();
    fuzz::expect(bytes <= size, "no trace runs past the stream's bytes");
  }
  return 0;
}
