#pragma once
// SU traces through a file descriptor: the standard input and output of the
// suite's command-line tools, or any file read or written once from end to end.
//
// Both ends move data in blocks of about kBlockBytes with read() / write() and
// keep one buffer for the whole run, whatever the length of the stream. When
// the descriptor is a pipe its capacity is raised to kBlockBytes (best
// effort). Neither end owns or closes the descriptor.
//
// A stream is a sequence of whole traces of one length: the ns of the first
// trace (the unsigned 16-bit word at byte 114, 1 to kLargestNs) fixes it, and
// a trace with ns 0 or another ns, or a stream that ends inside a trace, is an
// error (kBadFormat, kTruncated) that names the trace; nothing past the end
// of what was read is ever looked at. A trace is at most 240 + 4 x 65535
// bytes, so the buffer never grows beyond about 1 MiB whatever the header
// says.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "shared/result.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"

namespace korvane {

// Whole traces as the stream holds them, for tools that edit headers in place
// and pass the bytes on without copying them: `count` traces of
// 240 + 4 ns bytes each, little-endian.
struct TraceRun {
  int64_t first_number = 0;  // of the first trace, 1-based
  int64_t count = 0;
  size_t trace_bytes = 0;
  std::span<uint8_t> bytes;
};

class SuStreamReader {
 public:
  // `block_bytes` only sets the size of the reads (tests use small ones); the
  // buffer grows to one trace when a trace is longer.
  explicit SuStreamReader(int fd, size_t block_bytes = kBlockBytes);
  SuStreamReader(const SuStreamReader&) = delete;
  SuStreamReader& operator=(const SuStreamReader&) = delete;

  // The next trace, valid until the next call; no value at the clean end of
  // the stream. After an error every later call returns that error again.
  Result<std::optional<TraceView>> next();
  // Every whole trace the buffer holds from here (at least one, reading as
  // next() does), checked as next() checks them; valid and writable until
  // the next call. A trace that breaks the stream ends the run before it and
  // is reported by the next call. No value at the clean end of the stream.
  Result<std::optional<TraceRun>> next_run();

  // ns of the stream, 0 before the first trace.
  int ns() const { return ns_; }
  int64_t traces_read() const { return traces_; }

 private:
  uint8_t* bytes() { return reinterpret_cast<uint8_t*>(buffer_.data()); }
  size_t capacity() const { return buffer_.size() * sizeof(float); }
  // Makes at least `wanted` bytes available from begin_, reading as needed;
  // fewer are available only at the end of the stream.
  Status fill(size_t wanted);
  // Makes the next trace whole in the buffer from begin_ and checks it: its
  // size in bytes, 0 at the clean end of the stream.
  Result<size_t> check_next();
  Result<std::optional<TraceView>> stop(Error error);

  int fd_;
  std::vector<float> buffer_;  // floats, so that samples are handed out without a copy
  size_t begin_ = 0;           // first byte not yet handed out; a multiple of 4
  size_t end_ = 0;             // end of the bytes read
  bool at_end_ = false;        // read() returned 0
  int ns_ = 0;
  int64_t traces_ = 0;
  TraceHeader header_;
  std::optional<Error> error_;
};

class SuStreamWriter {
 public:
  explicit SuStreamWriter(int fd, size_t block_bytes = kBlockBytes);
  SuStreamWriter(const SuStreamWriter&) = delete;
  SuStreamWriter& operator=(const SuStreamWriter&) = delete;
  // Writes what is still buffered, ignoring errors: call flush() to learn of
  // them.
  ~SuStreamWriter();

  // Adds one trace. kInvalidArgument, with nothing written, when the samples
  // are not header.ns() values, when ns < 1, or when ns differs from that of
  // the first trace written.
  Status write(const TraceHeader& header, std::span<const float> samples);
  // Writes the traces of a run (of this stream's ns, as next_run() gives
  // them) straight from its bytes, after what is buffered.
  Status write_run(const TraceRun& run);
  // Writes every buffered byte. After a failed write every later call
  // returns that error again.
  Status flush();

  int64_t traces_written() const { return traces_; }

 private:
  int fd_;
  std::vector<uint8_t> buffer_;
  size_t used_ = 0;
  int ns_ = 0;
  int64_t traces_ = 0;
  std::optional<Error> error_;
};

}  // namespace korvane
