#pragma once
// File input and output of the tools that read or write foreign tape files
// (segyread, segywrite, segdread, segyhdrs), beside the SU streams of
// shared/su_stream.h.
//
//  - ByteSource reads a file or stream front to back in blocks of about
//    kBlockBytes and hands out exactly the byte counts a format asks for;
//  - ReplacingFile writes a new file through korvane::OutputFile, under a
//    temporary name in the target's folder renamed over the target only when
//    commit() succeeds, so an error (or a crash) never leaves a partial file
//    under the target's name; a device or FIFO is written directly;
//  - checked() and check_tape() turn an error into the ToolError that
//    tool_main prints as one line (SU stream errors go through the check() of
//    sutools/tool_io.h instead).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/atomic_file.h"
#include "shared/result.h"
#include "shared/su_file.h"
#include "sutools/tool_args.h"

namespace sutools {

class ByteSource {
 public:
  // Does not own `fd`. `block_bytes` sets the size of the reads (tests use
  // small ones); the buffer grows when one request is larger.
  explicit ByteSource(int fd, size_t block_bytes = korvane::kBlockBytes);
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  // The next `count` bytes, valid until the next call. kTruncated, with the
  // bytes that were there counted in the detail ("42 of 240 bytes"), when the
  // input ends first; the bytes stay unconsumed.
  korvane::Result<std::span<const uint8_t>> take(size_t count);
  // Up to `count` bytes without consuming them; fewer only at the end of the
  // input, none at its end.
  korvane::Result<std::span<const uint8_t>> peek(size_t count);
  // Passes over `count` bytes; kTruncated when the input ends first.
  korvane::Status skip(uint64_t count);

  // Bytes consumed so far.
  uint64_t position() const { return position_; }

 private:
  korvane::Status fill(size_t wanted);

  int fd_;
  size_t block_bytes_;
  std::vector<uint8_t> buffer_;
  size_t begin_ = 0;  // first byte not yet consumed
  size_t end_ = 0;    // end of the bytes read
  bool at_end_ = false;
  uint64_t position_ = 0;
};

class ReplacingFile {
 public:
  // The output to `target`, written as korvane::OutputFile writes (see
  // shared/atomic_file.h): a regular file (or the file a link names) under a
  // temporary name in its folder, renamed over it by commit(); a device or a
  // FIFO (tape=/dev/stdout) written directly, a FIFO waiting for its reader;
  // a folder refused. kOpenFailed ("target: reason") when it cannot be
  // created or opened.
  static korvane::Result<ReplacingFile> create(const std::filesystem::path& target);
  ReplacingFile(ReplacingFile&& other) noexcept = default;
  ReplacingFile& operator=(ReplacingFile&&) = delete;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  // Removes the temporary file unless commit() succeeded.
  ~ReplacingFile() = default;

  // Buffered; kWriteFailed ("target: write: reason") on a failed write.
  korvane::Status write(std::span<const uint8_t> bytes);
  // Replaces bytes already written (a header field known only at the end);
  // kWriteFailed ("target: reason") on a failed write, kInvalidArgument for
  // bytes past those written or, see can_overwrite, bytes a stream has sent.
  korvane::Status overwrite(uint64_t offset, std::span<const uint8_t> bytes);
  // Whether overwrite() can still change the byte at `offset`: always for a
  // file, for a stream (a FIFO, a pipe, a terminal) only while the byte waits
  // in the buffer (the first kBlockBytes).
  bool can_overwrite(uint64_t offset) const;
  // Writes what is buffered, flushes the data to the disk, closes the file
  // and renames it over the target.
  korvane::Status commit();

  uint64_t bytes_written() const { return written_; }
  // True when the target is written directly (a device or a FIFO).
  bool direct() const { return file_.direct(); }

 private:
  ReplacingFile(korvane::OutputFile file, bool seekable);
  korvane::Status flush_buffer();

  korvane::OutputFile file_;
  bool seekable_;
  std::vector<uint8_t> buffer_;
  size_t used_ = 0;
  uint64_t written_ = 0;
  uint64_t flushed_ = 0;  // bytes handed to the file
};

// Writes a small file whole through a ReplacingFile.
korvane::Status replace_file(const std::filesystem::path& target, std::span<const uint8_t> bytes);

// Reads a small side file whole (the header files of segywrite); kOutOfRange
// when it holds more than `limit` bytes.
korvane::Result<std::vector<uint8_t>> read_small_file(const std::filesystem::path& path,
                                                      size_t limit);

// Parameters of the tape tools.
// A count that Seismic Unix reads with its integer parser, which stops at a
// decimal point: "48" and "47.5" give 48 and 47 (callers pass a trace count
// computed as a fraction); ToolError for anything else that is not a number.
int64_t whole_number_or(const ToolArgs& args, std::string_view name, int64_t fallback);
// A 0-or-1 switch (conv=, over=, endian=); ToolError for any other value.
bool switch_or(const ToolArgs& args, std::string_view name, bool fallback);

// One line for an error of the tape code, after "context: ": I/O failures
// name their kind ("cannot open: /data/a.sgy: No such file or directory"),
// format errors are their detail alone.
std::string tape_error_text(const korvane::Error& error, std::string_view context);

// Throws ToolError(tape_error_text(...)) when `status` failed.
void check_tape(const korvane::Status& status, std::string_view context);

// Throws ToolError(tape_error_text(error, context)) unless `error` is the end
// of the input (kTruncated), which the caller reports in its own words: a
// failed read says the system's reason, never "the file ends".
void throw_unless_truncated(const korvane::Error& error, std::string_view context);

// The value of a successful result; throws ToolError(tape_error_text(...))
// for a failure.
template <typename T>
T checked(korvane::Result<T> result, std::string_view context) {
  if (!result) throw ToolError(tape_error_text(result.error(), context));
  return std::move(result).value();
}

}  // namespace sutools
