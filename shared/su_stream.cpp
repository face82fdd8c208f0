#include "shared/su_stream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace korvane {
namespace {

size_t floats_for(size_t bytes) {
  return (bytes + sizeof(float) - 1) / sizeof(float);
}

std::string trace_text(int64_t number) {
  return "trace " + std::to_string(number);
}

}  // namespace

// ---------------------------------------------------------------------------
// Reader.

SuStreamReader::SuStreamReader(int fd, size_t block_bytes)
    : fd_(fd), buffer_(floats_for(std::max(block_bytes, kTraceHeaderBytes))) {
  raise_pipe_capacity(fd_);
}

Status SuStreamReader::fill(size_t wanted) {
  if (end_ - begin_ >= wanted) return {};
  // Move the unread tail to the front, so that the trace it begins starts on
  // a float of the buffer.
  std::memmove(bytes(), bytes() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  if (capacity() < wanted) buffer_.resize(floats_for(wanted));
  while (end_ < wanted && !at_end_) {
    Result<size_t> n = read_some(fd_, std::span(bytes() + end_, capacity() - end_));
    if (!n) return Failure{n.error()};
    if (*n == 0) {
      at_end_ = true;
    } else {
      end_ += *n;
    }
  }
  return {};
}

Result<std::optional<TraceView>> SuStreamReader::stop(Error error) {
  error_ = error;
  return Failure{std::move(error)};
}

Result<size_t> SuStreamReader::check_next() {
  if (error_) return Failure{*error_};
  const int64_t number = traces_ + 1;

  if (Status read = fill(kTraceHeaderBytes); !read) return Failure{read.error()};
  const size_t available = end_ - begin_;
  if (available == 0) return size_t{0};
  if (available < kTraceHeaderBytes) {
    return fail(ErrorCode::kTruncated, "stream ends inside the header of " + trace_text(number) +
                                           " (" + std::to_string(available) + " of 240 bytes)");
  }

  const int ns = load_le_u16(bytes() + begin_ + kNsOffset);
  if (ns_ == 0) {
    if (ns < 1) return fail(ErrorCode::kBadFormat, trace_text(number) + " has ns " + std::to_string(ns));
    ns_ = ns;
  } else if (ns != ns_) {
    return fail(ErrorCode::kBadFormat, trace_text(number) + " has ns " + std::to_string(ns) +
                                           ", the stream began with ns " + std::to_string(ns_));
  }

  const size_t trace_size = kTraceHeaderBytes + 4 * static_cast<size_t>(ns_);
  if (Status read = fill(trace_size); !read) return Failure{read.error()};
  if (end_ - begin_ < trace_size) {
    return fail(ErrorCode::kTruncated, "stream ends inside " + trace_text(number) + " (" +
                                           std::to_string(end_ - begin_) + " of " +
                                           std::to_string(trace_size) + " bytes)");
  }
  return trace_size;
}

Result<std::optional<TraceView>> SuStreamReader::next() {
  Result<size_t> checked = check_next();
  if (!checked) return stop(checked.error());
  const size_t trace_size = *checked;
  if (trace_size == 0) return std::optional<TraceView>();
  const int64_t number = traces_ + 1;
  header_ =
      TraceHeader(std::span<const uint8_t, kTraceHeaderBytes>(bytes() + begin_, kTraceHeaderBytes));
  std::span<float> samples(buffer_.data() + (begin_ + kTraceHeaderBytes) / sizeof(float),
                           static_cast<size_t>(ns_));
  samples_le_to_host(samples);
  begin_ += trace_size;
  traces_ = number;
  return std::optional<TraceView>(
      TraceView{.number = number, .header = header_, .samples = samples});
}

Result<std::optional<TraceRun>> SuStreamReader::next_run() {
  Result<size_t> checked = check_next();
  if (!checked) {
    error_ = checked.error();
    return Failure{checked.error()};
  }
  const size_t trace_size = *checked;
  if (trace_size == 0) return std::optional<TraceRun>();
  size_t count = 1;
  while (end_ - begin_ >= (count + 1) * trace_size &&
         load_le_u16(bytes() + begin_ + count * trace_size + kNsOffset) == ns_) {
    ++count;
  }
  TraceRun run{.first_number = traces_ + 1,
               .count = static_cast<int64_t>(count),
               .trace_bytes = trace_size,
               .bytes = std::span(bytes() + begin_, count * trace_size)};
  begin_ += count * trace_size;
  traces_ += static_cast<int64_t>(count);
  return std::optional<TraceRun>(run);
}

// ---------------------------------------------------------------------------
// Writer.

SuStreamWriter::SuStreamWriter(int fd, size_t block_bytes)
    : fd_(fd), buffer_(std::max(block_bytes, kTraceHeaderBytes)) {
  raise_pipe_capacity(fd_);
}

SuStreamWriter::~SuStreamWriter() {
  (void)flush();
}

Status SuStreamWriter::write(const TraceHeader& header, std::span<const float> samples) {
  if (error_) return Failure{*error_};
  const int64_t number = traces_ + 1;
  const int ns = header.ns();
  if (ns < 1) {
    return fail(ErrorCode::kInvalidArgument, trace_text(number) + " has ns " + std::to_string(ns));
  }
  if (ns_ != 0 && ns != ns_) {
    return fail(ErrorCode::kInvalidArgument, trace_text(number) + " has ns " + std::to_string(ns) +
                                                 ", the stream began with ns " +
                                                 std::to_string(ns_));
  }
  if (samples.size() != static_cast<size_t>(ns)) {
    return fail(ErrorCode::kInvalidArgument, trace_text(number) + " has ns " + std::to_string(ns) +
                                                 " but " + std::to_string(samples.size()) +
                                                 " samples");
  }

  const size_t trace_size = kTraceHeaderBytes + 4 * samples.size();
  if (buffer_.size() - used_ < trace_size) {
    if (Status flushed = flush(); !flushed) return flushed;
    if (buffer_.size() < trace_size) buffer_.resize(trace_size);
  }
  uint8_t* out = buffer_.data() + used_;
  std::copy(header.bytes().begin(), header.bytes().end(), out);
  out += kTraceHeaderBytes;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, samples.data(), samples.size_bytes());
  } else {
    for (size_t i = 0; i < samples.size(); ++i) store_le_f32(out + 4 * i, samples[i]);
  }
  used_ += trace_size;
  ns_ = ns;
  traces_ = number;
  return {};
}

Status SuStreamWriter::write_run(const TraceRun& run) {
  if (error_) return Failure{*error_};
  if (run.count < 1) return {};
  const int ns = load_le_u16(run.bytes.data() + kNsOffset);
  if (ns < 1 || (ns_ != 0 && ns != ns_) ||
      run.trace_bytes != kTraceHeaderBytes + 4 * static_cast<size_t>(ns) ||
      run.bytes.size() != run.trace_bytes * static_cast<size_t>(run.count)) {
    return fail(ErrorCode::kInvalidArgument,
                trace_text(traces_ + 1) + " has ns " + std::to_string(ns) +
                    (ns_ != 0 ? ", the stream began with ns " + std::to_string(ns_) : ""));
  }
  if (Status flushed = flush(); !flushed) return flushed;
  Status written = write_all(fd_, run.bytes);
  if (!written) {
    error_ = written.error();
    return written;
  }
  ns_ = ns;
  traces_ += run.count;
  return {};
}

Status SuStreamWriter::flush() {
  if (error_) return Failure{*error_};
  if (used_ == 0) return {};
  Status written = write_all(fd_, std::span(buffer_.data(), used_));
  used_ = 0;
  if (!written) error_ = written.error();
  return written;
}

}  // namespace korvane
