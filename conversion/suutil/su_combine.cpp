#include "conversion/suutil/su_combine.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "conversion/suutil/su_repairs.h"
#include "shared/numbers.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;
using korvane::fail;

}  // namespace

korvane::Status combine_su_files(const fs::path& file1, const fs::path& file2,
                                 const fs::path& output, float f1, float f2, bool subtract,
                                 const korvane::ProgressCallback& progress) {
  if (same_file(output, file1) || same_file(output, file2)) {
    return fail(ErrorCode::kInvalidArgument, output.string());
  }
  auto first = korvane::SuFile::open(file1, korvane::FileAccess::kReadOnly);
  if (!first) return fail(first.error().code, first.error().detail);
  auto in1 = korvane::open_existing_file(file1, korvane::FileAccess::kReadOnly);
  if (!in1) return fail(in1.error().code, in1.error().detail);
  auto in2 = korvane::open_existing_file(file2, korvane::FileAccess::kReadOnly);
  if (!in2) return fail(in2.error().code, in2.error().detail);
  auto length1 = korvane::file_length(in1->fd());
  auto length2 = korvane::file_length(in2->fd());
  if (!length1 || !length2) return fail(ErrorCode::kReadFailed, file1.string());
  if (*length1 != *length2) return fail(ErrorCode::kInvalidArgument, "size");
  auto out = korvane::OutputFile::create(output);
  if (!out) return fail(out.error().code, out.error().detail);

  const auto trace_bytes = static_cast<uint64_t>(first->trace_bytes());
  const int64_t traces = first->trace_count();
  const int64_t per_block =
      std::max<int64_t>(1, static_cast<int64_t>(korvane::kBlockBytes / trace_bytes));
  std::vector<uint8_t> a(static_cast<size_t>(per_block * trace_bytes));
  std::vector<uint8_t> b(a.size());
  std::vector<float> x(static_cast<size_t>(first->ns()));
  std::vector<float> y(x.size());
  const float sign = subtract ? -1.0f : 1.0f;
  for (int64_t t = 1; t <= traces; t += per_block) {
    const int64_t count = std::min(per_block, traces - t + 1);
    const size_t bytes = static_cast<size_t>(count) * trace_bytes;
    const uint64_t offset = first->trace_offset(t);
    if (auto read = korvane::pread_all(in1->fd(), std::span(a.data(), bytes), offset); !read) {
      return fail(ErrorCode::kReadFailed, file1.string());
    }
    if (auto read = korvane::pread_all(in2->fd(), std::span(b.data(), bytes), offset); !read) {
      return fail(ErrorCode::kReadFailed, file2.string());
    }
    for (int64_t k = 0; k < count; ++k) {
      uint8_t* s1 = a.data() + k * trace_bytes + 240;
      const uint8_t* s2 = b.data() + k * trace_bytes + 240;
      std::memcpy(x.data(), s1, x.size() * 4);
      std::memcpy(y.data(), s2, y.size() * 4);
      korvane::samples_le_to_host(x);
      korvane::samples_le_to_host(y);
      for (size_t j = 0; j < x.size(); ++j) x[j] = f1 * x[j] + sign * (f2 * y[j]);
      korvane::samples_le_to_host(x);  // the same swap back to the file's order
      std::memcpy(s1, x.data(), x.size() * 4);
    }
    if (auto written = out->write(std::span<const uint8_t>(a.data(), bytes)); !written) {
      return written;
    }
    if (progress && !progress(t + count - 1, traces)) {
      return fail(ErrorCode::kCancelled, output.string());
    }
  }
  // Bytes after the last whole trace, as file 1 has them.
  const uint64_t tail_start = static_cast<uint64_t>(traces) * trace_bytes;
  if (*length1 > tail_start) {
    std::vector<uint8_t> tail(static_cast<size_t>(*length1 - tail_start));
    if (auto read = korvane::pread_all(in1->fd(), tail, tail_start); !read) {
      return fail(ErrorCode::kReadFailed, file1.string());
    }
    if (auto written = out->write(tail); !written) return written;
  }
  return out->commit();
}

korvane::Result<StackInput> read_stack_input(const fs::path& path) {
  auto file = korvane::SuFile::open(path, korvane::FileAccess::kReadOnly);
  if (!file) return fail(file.error().code, file.error().detail);
  StackInput input;
  input.ns = file->ns();
  input.dt = file->dt();
  input.trace_count = static_cast<int64_t>(korvane::nearest(
      static_cast<double>(file->file_bytes()) / static_cast<double>(file->trace_bytes())));
  int32_t previous = 0;
  for (int64_t k = 1; k <= file->trace_count(); ++k) {
    auto header = file->read_header(k);
    if (!header) return fail(header.error().code, header.error().detail);
    if (k == 1) input.fldr = header->fldr();
    if (k > 1 && header->tracf() < previous) {
      input.channels = static_cast<int32_t>(std::min<int64_t>(k - 1, INT32_MAX));
      break;
    }
    previous = header->tracf();
  }
  return input;
}

korvane::Result<std::vector<korvane::TraceHeader>> channel_headers(const fs::path& path,
                                                                   int32_t channels) {
  auto file = korvane::SuFile::open(path, korvane::FileAccess::kReadOnly);
  if (!file) return fail(file.error().code, file.error().detail);
  if (channels < 1) return fail(ErrorCode::kInvalidArgument, "channels");
  std::vector<korvane::TraceHeader> headers(static_cast<size_t>(channels));
  std::vector<bool> found(headers.size(), false);
  int32_t missing = channels;
  for (int64_t k = 1; k <= file->trace_count() && missing > 0; ++k) {
    auto header = file->read_header(k);
    if (!header) return fail(header.error().code, header.error().detail);
    const int32_t c = header->tracf();
    if (c >= 1 && c <= channels && !found[static_cast<size_t>(c - 1)]) {
      headers[static_cast<size_t>(c - 1)] = *header;
      found[static_cast<size_t>(c - 1)] = true;
      --missing;
    }
  }
  for (int32_t c = 1; c <= channels; ++c) {
    if (!found[static_cast<size_t>(c - 1)]) {
      return fail(ErrorCode::kNotFound, "channel " + std::to_string(c));
    }
  }
  return headers;
}

korvane::Status append_long_trace(const fs::path& channel_file, const korvane::TraceHeader& header,
                                  int32_t channel, int32_t record, int64_t records, int64_t kept,
                                  int16_t dt, korvane::OutputFile& out) {
  if (records < 1 || kept < 1 || records * kept > 32767) {
    return fail(ErrorCode::kOutOfRange, std::to_string(records * kept) + " samples");
  }
  auto file = korvane::SuFile::open(channel_file, korvane::FileAccess::kReadOnly);
  if (!file) return fail(file.error().code, file.error().detail);
  if (file->trace_count() != records || file->ns() < kept) {
    return fail(ErrorCode::kBadFormat,
                channel_file.string() + ": " + std::to_string(file->trace_count()) +
                    " traces of " + std::to_string(file->ns()) + " samples, " +
                    std::to_string(records) + " of " + std::to_string(kept) + " expected");
  }
  korvane::TraceHeader long_header = header;
  if (!long_header.set("fldr", record) || !long_header.set("tracf", channel) ||
      !long_header.set("ns", static_cast<double>(records * kept)) || !long_header.set("dt", dt)) {
    return fail(ErrorCode::kOutOfRange, "header of channel " + std::to_string(channel));
  }
  auto in = korvane::open_existing_file(channel_file, korvane::FileAccess::kReadOnly);
  if (!in) return fail(in.error().code, in.error().detail);
  std::vector<uint8_t> trace(240 + 4 * static_cast<size_t>(records * kept));
  std::memcpy(trace.data(), long_header.bytes().data(), 240);
  for (int64_t r = 1; r <= records; ++r) {
    // The samples stay in the file's byte order, copied as they are.
    const std::span<uint8_t> part(trace.data() + 240 + (r - 1) * kept * 4,
                                  static_cast<size_t>(kept) * 4);
    if (auto read = korvane::pread_all(in->fd(), part, file->trace_offset(r) + 240); !read) {
      return fail(ErrorCode::kReadFailed, channel_file.string());
    }
  }
  return out.write(trace);
}

}  // namespace conversion
