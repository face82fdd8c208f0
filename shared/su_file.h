#pragma once
// SU trace files, read and written in place.
//
// An SU file has no file header: each trace is a 240-byte trace header (see
// su_header_words.h) followed by ns samples, 4-byte IEEE floats, all
// little-endian. ns (the unsigned 16-bit word at byte 114) and dt (int16 at
// byte 116, in microseconds) are those of trace 1, and every trace is taken
// to have that length, 240 + 4 x ns bytes.
//
// Conventions:
//  - traces are numbered from 1; trace k begins at byte (k - 1) x (240 + 4 x ns);
//  - the trace count is the number of whole traces in the file; bytes after the
//    last whole trace form a partial trace, which is reported
//    (partial_trace_bytes) but never read or written;
//  - an SuFile never creates, extends or shortens a file: a read or write
//    outside traces 1 to trace_count() is refused (kOutOfRange) and touches
//    nothing, and a write changes only the bytes it names;
//  - the geometry (ns, dt, length) is read once, when the file is opened;
//  - one SuFile is used from one thread at a time.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "shared/result.h"
#include "shared/su_header_words.h"

namespace korvane {

// Size of the blocks that whole-file passes and streams read and write.
inline constexpr size_t kBlockBytes = size_t{1} << 20;

// The longest trace the programs read (their ns words are 16-bit signed
// numbers): an SU file of longer traces, which the Seismic Unix tools write
// (up to kLargestNs), is refused by SuFile::open with its real ns named.
inline constexpr int kLargestFileNs = 32767;

// ---------------------------------------------------------------------------
// The operating system's file calls, kept here so that another platform only
// has to supply these few functions.

// An open file descriptor, closed when the handle goes; -1 when empty.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(FileHandle&& other) noexcept : fd_(other.release()) {}
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  int fd() const { return fd_; }
  int release();
  // Closes the descriptor now; kWriteFailed when the system reports an error
  // (data written but not stored).
  Status close();

 private:
  int fd_ = -1;
};

enum class FileAccess { kReadOnly, kReadWrite };

// Opens an existing regular file; never creates one. kNotFound when the path
// names nothing, kOpenFailed when it cannot be opened or is not a regular file.
Result<FileHandle> open_existing_file(const std::filesystem::path& path, FileAccess access);
// Creates a file for writing, or empties an existing one (mode 0644 before the
// umask).
Result<FileHandle> create_file(const std::filesystem::path& path);

// Length in bytes of the open file.
Result<uint64_t> file_length(int fd);
// One read() into `buffer`, retried when interrupted: the number of bytes
// read, 0 at the end of the file or stream.
Result<size_t> read_some(int fd, std::span<uint8_t> buffer);
// write() until every byte is written.
Status write_all(int fd, std::span<const uint8_t> bytes);
// pread() / pwrite() of exactly these bytes at `offset`; a read that meets
// the end of the file first is kTruncated.
Status pread_all(int fd, std::span<uint8_t> buffer, uint64_t offset);
Status pwrite_all(int fd, std::span<const uint8_t> bytes, uint64_t offset);
// Flushes the file's data to the disk (before a rename over an older file).
Status sync_file(int fd);
// Asks the system to start writing these bytes of the file to the disk now,
// without waiting, so that a later sync_file() has less left to do; best
// effort (does nothing where the system has no such call).
void start_writeback(int fd, uint64_t offset, uint64_t length);
// When `fd` is a pipe, asks for a capacity of kBlockBytes; does nothing
// otherwise, and ignores a refusal (the pipe keeps working, only slower).
void raise_pipe_capacity(int fd);

// ---------------------------------------------------------------------------
// Walking traces.

// One trace handed to a visitor; the header and samples stay valid until the
// next trace is handed over.
struct TraceView {
  int64_t number;  // 1-based position in the file or stream
  const TraceHeader& header;
  std::span<const float> samples;  // ns samples, host floats
};

enum class Visit { kContinue, kStop };
using TraceVisitor = std::function<Visit(const TraceView&)>;
// Called after each block of a long loop with the traces done and the total;
// returning false stops the loop, which then fails with kCancelled.
using ProgressCallback = std::function<bool(int64_t done, int64_t total)>;

struct TraceLoopOptions {
  ProgressCallback progress = {};    // empty: no report, no cancel
  size_t block_bytes = kBlockBytes;  // at least one trace is read at a time
};

class SuFile {
 public:
  // Opens an existing SU file and reads its geometry. kTruncated when the file
  // is shorter than one trace header, kBadFormat (detail: the path and the
  // ns) when trace 1 says ns 0 or more than kLargestFileNs.
  static Result<SuFile> open(const std::filesystem::path& path, FileAccess access);

  const std::filesystem::path& path() const { return path_; }
  int ns() const { return ns_; }      // samples per trace, 1 to kLargestFileNs
  int16_t dt() const { return dt_; }  // sample interval, microseconds, as stored
  int64_t trace_bytes() const { return 240 + 4 * static_cast<int64_t>(ns_); }
  uint64_t file_bytes() const { return file_bytes_; }
  int64_t trace_count() const { return static_cast<int64_t>(file_bytes_) / trace_bytes(); }
  // Bytes after the last whole trace; 0 for a file of whole traces.
  int64_t partial_trace_bytes() const { return static_cast<int64_t>(file_bytes_) % trace_bytes(); }
  // Byte where trace k begins (any k >= 1; no check against the file).
  uint64_t trace_offset(int64_t trace) const {
    return static_cast<uint64_t>(trace - 1) * static_cast<uint64_t>(trace_bytes());
  }

  // One header word of trace k, read or written in place: kOutOfRange for a
  // trace outside 1 to trace_count() or a word outside 1 to 90, and for a
  // value the word cannot hold (the word then keeps its bytes).
  Result<double> read_word(int64_t trace, int word) const;
  Status write_word(int64_t trace, int word, double value);

  Result<TraceHeader> read_header(int64_t trace) const;
  // Writes all 240 bytes. Writing another ns into trace 1 changes the file's
  // geometry on disk but not this object's: reopen the file to see it.
  Status write_header(int64_t trace, const TraceHeader& header);

  // The ns samples of trace k; `samples` must hold exactly ns values.
  Status read_samples(int64_t trace, std::span<float> samples) const;
  Result<std::vector<float>> read_samples(int64_t trace) const;
  Status write_samples(int64_t trace, std::span<const float> samples);
  // Header and samples of trace k in one write.
  Status write_trace(int64_t trace, const TraceHeader& header, std::span<const float> samples);

  // Hands traces first to first + count - 1 to `visit` in file order, reading
  // them in blocks of about options.block_bytes into a buffer that this
  // object keeps for its whole life. Stops early without error when `visit`
  // returns Visit::kStop. kOutOfRange when the range leaves 1 to trace_count().
  Status read_traces(int64_t first, int64_t count, const TraceVisitor& visit,
                     const TraceLoopOptions& options = {}) const;

 private:
  SuFile(FileHandle file, std::filesystem::path path, FileAccess access, int ns, int16_t dt,
         uint64_t file_bytes);
  Status check_trace(int64_t trace) const;
  Status check_writable() const;

  FileHandle file_;
  std::filesystem::path path_;
  FileAccess access_;
  int ns_;
  int16_t dt_;
  uint64_t file_bytes_;
  mutable std::vector<float> block_;  // read_traces' buffer, floats so samples need no copy
};

// Converts samples between the file's little-endian order and the host's, in
// place (nothing to do on a little-endian host).
void samples_le_to_host(std::span<float> samples);

}  // namespace korvane
