#include "shared/su_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace korvane {
namespace {

std::string system_error_text(int error_number, const std::string& what) {
  return what + ": " + std::strerror(error_number);
}

std::span<const uint8_t> sample_bytes(std::span<const float> samples) {
  return {reinterpret_cast<const uint8_t*>(samples.data()), samples.size_bytes()};
}

std::span<uint8_t> sample_bytes(std::span<float> samples) {
  return {reinterpret_cast<uint8_t*>(samples.data()), samples.size_bytes()};
}

// The samples as the file stores them, for writing.
std::vector<uint8_t> samples_to_le(std::span<const float> samples) {
  std::vector<uint8_t> bytes(samples.size_bytes());
  for (size_t i = 0; i < samples.size(); ++i) store_le_f32(bytes.data() + 4 * i, samples[i]);
  return bytes;
}

}  // namespace

// ---------------------------------------------------------------------------
// Operating-system calls.

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    (void)close();
    fd_ = other.release();
  }
  return *this;
}

FileHandle::~FileHandle() {
  (void)close();
}

int FileHandle::release() {
  return std::exchange(fd_, -1);
}

Status FileHandle::close() {
  if (fd_ < 0) return {};
  const int rc = ::close(std::exchange(fd_, -1));
  if (rc != 0 && errno != EINTR)
    return fail(ErrorCode::kWriteFailed, system_error_text(errno, "close"));
  return {};
}

Result<FileHandle> open_existing_file(const std::filesystem::path& path, FileAccess access) {
  const int flags = (access == FileAccess::kReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC;
  int fd;
  do {
    fd = ::open(path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int error_number = errno;
    const ErrorCode code = error_number == ENOENT ? ErrorCode::kNotFound : ErrorCode::kOpenFailed;
    return fail(code, system_error_text(error_number, path.string()));
  }
  FileHandle handle(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    return fail(ErrorCode::kOpenFailed, path.string() + ": not a regular file");
  }
  return handle;
}

Result<FileHandle> create_file(const std::filesystem::path& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return fail(ErrorCode::kOpenFailed, system_error_text(errno, path.string()));
  return FileHandle(fd);
}

Result<uint64_t> file_length(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    return fail(ErrorCode::kReadFailed, system_error_text(errno, "fstat"));
  return static_cast<uint64_t>(info.st_size);
}

Result<size_t> read_some(int fd, std::span<uint8_t> buffer) {
  while (true) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) return fail(ErrorCode::kReadFailed, system_error_text(errno, "read"));
  }
}

Status write_all(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(ErrorCode::kWriteFailed, system_error_text(errno, "write"));
    }
    bytes = bytes.subspan(static_cast<size_t>(n));
  }
  return {};
}

Status pread_all(int fd, std::span<uint8_t> buffer, uint64_t offset) {
  while (!buffer.empty()) {
    const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(ErrorCode::kReadFailed, system_error_text(errno, "pread"));
    }
    if (n == 0) return fail(ErrorCode::kTruncated, "file ends at byte " + std::to_string(offset));
    buffer = buffer.subspan(static_cast<size_t>(n));
    offset += static_cast<uint64_t>(n);
  }
  return {};
}

Status pwrite_all(int fd, std::span<const uint8_t> bytes, uint64_t offset) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(ErrorCode::kWriteFailed, system_error_text(errno, "pwrite"));
    }
    bytes = bytes.subspan(static_cast<size_t>(n));
    offset += static_cast<uint64_t>(n);
  }
  return {};
}

Status sync_file(int fd) {
  if (::fsync(fd) != 0) return fail(ErrorCode::kWriteFailed, system_error_text(errno, "fsync"));
  return {};
}

void start_writeback(int fd, uint64_t offset, uint64_t length) {
#ifdef SYNC_FILE_RANGE_WRITE
  (void)::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(length),
                          SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
  (void)offset;
  (void)length;
#endif
}

void raise_pipe_capacity(int fd) {
#ifdef F_SETPIPE_SZ
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode)) {
    (void)::fcntl(fd, F_SETPIPE_SZ, static_cast<int>(kBlockBytes));
  }
#else
  (void)fd;
#endif
}

void samples_le_to_host(std::span<float> samples) {
  if constexpr (std::endian::native != std::endian::little) {
    for (float& s : samples) {
      uint8_t bytes[4];
      std::memcpy(bytes, &s, 4);
      s = load_le_f32(bytes);
    }
  }
}

// ---------------------------------------------------------------------------
// SuFile.

SuFile::SuFile(FileHandle file, std::filesystem::path path, FileAccess access, int ns, int16_t dt,
               uint64_t file_bytes)
    : file_(std::move(file)),
      path_(std::move(path)),
      access_(access),
      ns_(ns),
      dt_(dt),
      file_bytes_(file_bytes) {}

Result<SuFile> SuFile::open(const std::filesystem::path& path, FileAccess access) {
  Result<FileHandle> file = open_existing_file(path, access);
  if (!file) return Failure{file.error()};
  Result<uint64_t> length = file_length(file->fd());
  if (!length) return Failure{length.error()};
  if (*length < kTraceHeaderBytes) {
    return fail(ErrorCode::kTruncated, path.string() + ": shorter than one trace header (" +
                                           std::to_string(*length) + " bytes)");
  }
  std::array<uint8_t, kTraceHeaderBytes> first{};
  if (Status read = pread_all(file->fd(), first, 0); !read) return Failure{read.error()};
  const TraceHeader header(first);
  if (header.ns() < 1) {
    return fail(ErrorCode::kBadFormat,
                path.string() + ": trace 1 has ns " + std::to_string(header.ns()));
  }
  if (header.ns() > kLargestFileNs) {
    return fail(ErrorCode::kBadFormat, path.string() + ": trace 1 has ns " +
                                           std::to_string(header.ns()) + ", more than the " +
                                           std::to_string(kLargestFileNs) +
                                           " samples a trace that the programs read");
  }
  return SuFile(std::move(*file), path, access, header.ns(), header.dt(), *length);
}

Status SuFile::check_trace(int64_t trace) const {
  if (trace < 1 || trace > trace_count()) {
    return fail(ErrorCode::kOutOfRange, path_.string() + ": trace " + std::to_string(trace) +
                                            " outside 1 to " + std::to_string(trace_count()));
  }
  return {};
}

Status SuFile::check_writable() const {
  if (access_ != FileAccess::kReadWrite) {
    return fail(ErrorCode::kInvalidArgument, path_.string() + ": opened read-only");
  }
  return {};
}

Result<double> SuFile::read_word(int64_t trace, int word) const {
  const HeaderWord* w = header_word(word);
  if (w == nullptr) return fail(ErrorCode::kOutOfRange, "word " + std::to_string(word));
  if (Status ok = check_trace(trace); !ok) return Failure{ok.error()};
  std::array<uint8_t, 4> bytes{};
  Status read = pread_all(file_.fd(), std::span(bytes).first(static_cast<size_t>(w->bytes)),
                          trace_offset(trace) + static_cast<uint64_t>(w->offset));
  if (!read) return Failure{read.error()};
  return decode_word(*w, bytes.data());
}

Status SuFile::write_word(int64_t trace, int word, double value) {
  const HeaderWord* w = header_word(word);
  if (w == nullptr) return fail(ErrorCode::kOutOfRange, "word " + std::to_string(word));
  if (Status ok = check_writable(); !ok) return ok;
  if (Status ok = check_trace(trace); !ok) return ok;
  Result<std::array<uint8_t, 4>> bytes = encode_word(*w, value);
  if (!bytes) return Failure{bytes.error()};
  return pwrite_all(file_.fd(), std::span(*bytes).first(static_cast<size_t>(w->bytes)),
                    trace_offset(trace) + static_cast<uint64_t>(w->offset));
}

Result<TraceHeader> SuFile::read_header(int64_t trace) const {
  if (Status ok = check_trace(trace); !ok) return Failure{ok.error()};
  std::array<uint8_t, kTraceHeaderBytes> bytes{};
  if (Status read = pread_all(file_.fd(), bytes, trace_offset(trace)); !read) {
    return Failure{read.error()};
  }
  return TraceHeader(bytes);
}

Status SuFile::write_header(int64_t trace, const TraceHeader& header) {
  if (Status ok = check_writable(); !ok) return ok;
  if (Status ok = check_trace(trace); !ok) return ok;
  return pwrite_all(file_.fd(), header.bytes(), trace_offset(trace));
}

Status SuFile::read_samples(int64_t trace, std::span<float> samples) const {
  if (Status ok = check_trace(trace); !ok) return ok;
  if (samples.size() != static_cast<size_t>(ns_)) {
    return fail(ErrorCode::kInvalidArgument, "room for " + std::to_string(samples.size()) +
                                                 " samples, trace has " + std::to_string(ns_));
  }
  Status read =
      pread_all(file_.fd(), sample_bytes(samples), trace_offset(trace) + kTraceHeaderBytes);
  if (!read) return read;
  samples_le_to_host(samples);
  return {};
}

Result<std::vector<float>> SuFile::read_samples(int64_t trace) const {
  std::vector<float> samples(static_cast<size_t>(ns_));
  if (Status read = read_samples(trace, samples); !read) return Failure{read.error()};
  return samples;
}

Status SuFile::write_samples(int64_t trace, std::span<const float> samples) {
  if (Status ok = check_writable(); !ok) return ok;
  if (Status ok = check_trace(trace); !ok) return ok;
  if (samples.size() != static_cast<size_t>(ns_)) {
    return fail(ErrorCode::kInvalidArgument,
                std::to_string(samples.size()) + " samples for a trace of " + std::to_string(ns_));
  }
  const uint64_t offset = trace_offset(trace) + kTraceHeaderBytes;
  if constexpr (std::endian::native == std::endian::little) {
    return pwrite_all(file_.fd(), sample_bytes(samples), offset);
  } else {
    return pwrite_all(file_.fd(), samples_to_le(samples), offset);
  }
}

Status SuFile::write_trace(int64_t trace, const TraceHeader& header,
                           std::span<const float> samples) {
  if (Status ok = check_writable(); !ok) return ok;
  if (Status ok = check_trace(trace); !ok) return ok;
  if (samples.size() != static_cast<size_t>(ns_)) {
    return fail(ErrorCode::kInvalidArgument,
                std::to_string(samples.size()) + " samples for a trace of " + std::to_string(ns_));
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(trace_bytes()));
  std::copy(header.bytes().begin(), header.bytes().end(), bytes.begin());
  for (size_t i = 0; i < samples.size(); ++i) {
    store_le_f32(bytes.data() + kTraceHeaderBytes + 4 * i, samples[i]);
  }
  return pwrite_all(file_.fd(), bytes, trace_offset(trace));
}

Status SuFile::read_traces(int64_t first, int64_t count, const TraceVisitor& visit,
                           const TraceLoopOptions& options) const {
  if (count < 0 || first < 1 || first - 1 > trace_count() - count) {
    return fail(ErrorCode::kOutOfRange, path_.string() + ": traces " + std::to_string(first) +
                                            " to " + std::to_string(first + count - 1) +
                                            " outside 1 to " + std::to_string(trace_count()));
  }
  const auto trace_size = static_cast<size_t>(trace_bytes());
  const size_t per_block = std::max<size_t>(1, options.block_bytes / trace_size);
  // Every trace length is a multiple of 4, so each trace's samples start on a
  // float of the buffer.
  const size_t floats_per_trace = trace_size / sizeof(float);
  if (block_.size() < per_block * floats_per_trace) block_.resize(per_block * floats_per_trace);

  TraceHeader header;
  int64_t done = 0;
  while (done < count) {
    const auto n =
        static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(per_block), count - done));
    std::span<float> block(block_.data(), n * floats_per_trace);
    if (Status read = pread_all(file_.fd(), sample_bytes(block), trace_offset(first + done));
        !read) {
      return read;
    }
    for (size_t i = 0; i < n; ++i) {
      std::span<float> trace = block.subspan(i * floats_per_trace, floats_per_trace);
      header = TraceHeader(std::span<const uint8_t, kTraceHeaderBytes>(
          sample_bytes(trace).first<kTraceHeaderBytes>()));
      std::span<float> samples = trace.subspan(kTraceHeaderBytes / sizeof(float));
      samples_le_to_host(samples);
      const TraceView view{
          .number = first + done + static_cast<int64_t>(i), .header = header, .samples = samples};
      if (visit(view) == Visit::kStop) return {};
    }
    done += static_cast<int64_t>(n);
    if (options.progress && !options.progress(done, count)) {
      return fail(ErrorCode::kCancelled, path_.string());
    }
  }
  return {};
}

}  // namespace korvane
