#include "sutools/tape_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sutools {

using korvane::ErrorCode;
using korvane::fail;
using korvane::Failure;
using korvane::Result;
using korvane::Status;

// ---------------------------------------------------------------------------
// ByteSource.

ByteSource::ByteSource(int fd, size_t block_bytes)
    : fd_(fd), block_bytes_(std::max<size_t>(block_bytes, 1)), buffer_(block_bytes_) {
  korvane::raise_pipe_capacity(fd_);
}

Status ByteSource::fill(size_t wanted) {
  if (end_ - begin_ >= wanted) return {};
  std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  if (buffer_.size() < wanted) buffer_.resize(std::max(wanted, block_bytes_));
  while (end_ < wanted && !at_end_) {
    Result<size_t> n =
        korvane::read_some(fd_, std::span(buffer_.data() + end_, buffer_.size() - end_));
    if (!n) return Failure{n.error()};
    if (*n == 0) {
      at_end_ = true;
    } else {
      end_ += *n;
    }
  }
  return {};
}

Result<std::span<const uint8_t>> ByteSource::peek(size_t count) {
  if (Status s = fill(count); !s) return Failure{s.error()};
  return std::span<const uint8_t>(buffer_.data() + begin_, std::min(count, end_ - begin_));
}

Result<std::span<const uint8_t>> ByteSource::take(size_t count) {
  if (Status s = fill(count); !s) return Failure{s.error()};
  const size_t available = end_ - begin_;
  if (available < count) {
    return fail(ErrorCode::kTruncated,
                std::to_string(available) + " of " + std::to_string(count) + " bytes");
  }
  std::span<const uint8_t> out(buffer_.data() + begin_, count);
  begin_ += count;
  position_ += count;
  return out;
}

Status ByteSource::skip(uint64_t count) {
  while (count > 0) {
    const size_t step = static_cast<size_t>(std::min<uint64_t>(count, block_bytes_));
    Result<std::span<const uint8_t>> part = take(step);
    if (!part) return Failure{part.error()};
    count -= step;
  }
  return {};
}

// ---------------------------------------------------------------------------
// ReplacingFile.

ReplacingFile::ReplacingFile(korvane::OutputFile file, bool seekable)
    : file_(std::move(file)), seekable_(seekable), buffer_(korvane::kBlockBytes) {}

Result<ReplacingFile> ReplacingFile::create(const std::filesystem::path& target) {
  // As a shell redirection does: a FIFO waits for its reader, an old file
  // keeps its permissions.
  Result<korvane::OutputFile> file =
      korvane::OutputFile::create(target, {.keep_permissions = true, .wait_for_reader = true});
  if (!file) return Failure{file.error()};
  const bool seekable = !file->direct() || ::lseek(file->fd(), 0, SEEK_CUR) >= 0;
  return ReplacingFile(std::move(*file), seekable);
}

Status ReplacingFile::flush_buffer() {
  if (used_ == 0) return {};
  if (Status s = file_.write(std::span<const uint8_t>(buffer_.data(), used_)); !s) return s;
  // The disk works on this block while the next one is made, so that the
  // sync of commit() waits for little.
  if (!file_.direct()) korvane::start_writeback(file_.fd(), flushed_, used_);
  flushed_ += used_;
  used_ = 0;
  return {};
}

Status ReplacingFile::write(std::span<const uint8_t> bytes) {
  written_ += bytes.size();
  while (!bytes.empty()) {
    const size_t room = buffer_.size() - used_;
    const size_t step = std::min(room, bytes.size());
    std::memcpy(buffer_.data() + used_, bytes.data(), step);
    used_ += step;
    bytes = bytes.subspan(step);
    if (used_ == buffer_.size()) {
      if (Status s = flush_buffer(); !s) return s;
    }
  }
  return {};
}

bool ReplacingFile::can_overwrite(uint64_t offset) const {
  return seekable_ || offset >= flushed_;
}

Status ReplacingFile::overwrite(uint64_t offset, std::span<const uint8_t> bytes) {
  if (offset + bytes.size() > written_) {
    return fail(ErrorCode::kInvalidArgument, file_.path().string() + ": overwrite past the end");
  }
  if (offset >= flushed_) {
    std::memcpy(buffer_.data() + (offset - flushed_), bytes.data(), bytes.size());
    return {};
  }
  if (!can_overwrite(offset)) {
    return fail(ErrorCode::kInvalidArgument,
                file_.path().string() + ": bytes already sent down the stream");
  }
  if (Status s = flush_buffer(); !s) return s;
  return file_.write_at(offset, bytes);
}

Status ReplacingFile::commit() {
  if (Status s = flush_buffer(); !s) return s;
  return file_.commit();
}

Status replace_file(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
  Result<ReplacingFile> file = ReplacingFile::create(target);
  if (!file) return Failure{file.error()};
  if (Status s = file->write(bytes); !s) return s;
  return file->commit();
}

Result<std::vector<uint8_t>> read_small_file(const std::filesystem::path& path, size_t limit) {
  Result<korvane::FileHandle> file =
      korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
  if (!file) return Failure{file.error()};
  std::vector<uint8_t> bytes(limit + 1);
  size_t used = 0;
  while (used < bytes.size()) {
    Result<size_t> n =
        korvane::read_some(file->fd(), std::span(bytes.data() + used, bytes.size() - used));
    if (!n) return Failure{n.error()};
    if (*n == 0) break;
    used += *n;
  }
  if (used > limit) {
    return fail(ErrorCode::kOutOfRange,
                path.string() + " holds more than " + std::to_string(limit) + " bytes");
  }
  bytes.resize(used);
  return bytes;
}

// ---------------------------------------------------------------------------
// Parameters.

int64_t whole_number_or(const ToolArgs& args, std::string_view name, int64_t fallback) {
  std::optional<std::string> text = args.string(name);
  if (!text) return fallback;
  const double value = parse_real(*text, name);
  if (!(std::fabs(value) < 9.0e18)) {
    throw ToolError("bad value for " + std::string(name) + ": \"" + *text + "\"");
  }
  return static_cast<int64_t>(std::trunc(value));
}

bool switch_or(const ToolArgs& args, std::string_view name, bool fallback) {
  std::optional<int64_t> value = args.integer(name);
  if (!value) return fallback;
  if (*value != 0 && *value != 1) {
    throw ToolError(std::string(name) + "=" + std::to_string(*value) + " must be 0 or 1");
  }
  return *value == 1;
}

// ---------------------------------------------------------------------------
// Errors.

std::string tape_error_text(const korvane::Error& error, std::string_view context) {
  std::string text;
  if (!context.empty()) text = std::string(context) + ": ";
  switch (error.code) {
    case ErrorCode::kNotFound:
    case ErrorCode::kOpenFailed:
    case ErrorCode::kReadFailed:
    case ErrorCode::kWriteFailed:
      text += korvane::error_code_name(error.code);
      if (!error.detail.empty()) text += ": " + error.detail;
      return text;
    default:
      return text + (error.detail.empty() ? korvane::error_code_name(error.code) : error.detail);
  }
}

void check_tape(const korvane::Status& status, std::string_view context) {
  if (!status) throw ToolError(tape_error_text(status.error(), context));
}

void throw_unless_truncated(const korvane::Error& error, std::string_view context) {
  if (error.code != ErrorCode::kTruncated) throw ToolError(tape_error_text(error, context));
}

}  // namespace sutools
