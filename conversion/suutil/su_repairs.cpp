#include "conversion/suutil/su_repairs.h"

#include <algorithm>
#include <system_error>

#include "conversion/hub/hub_helpers.h"
#include "shared/atomic_file.h"
#include "shared/numbers.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;
using korvane::fail;

// Copies `count` bytes of `fd` from `offset` to the end of `out`, in blocks.
korvane::Status copy_range(int fd, uint64_t offset, uint64_t count, korvane::OutputFile& out,
                           std::vector<uint8_t>& block, const std::string& name) {
  while (count > 0) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(block.size(), count));
    const std::span<uint8_t> bytes(block.data(), n);
    if (auto read = korvane::pread_all(fd, bytes, offset); !read) {
      return fail(ErrorCode::kReadFailed, name + ": " + read.error().detail);
    }
    if (auto written = out.write(bytes); !written) return written;
    offset += n;
    count -= n;
  }
  return {};
}

}  // namespace

korvane::Result<ReversalFile> read_reversal_file(const fs::path& path) {
  auto file = korvane::SuFile::open(path, korvane::FileAccess::kReadOnly);
  if (!file) return fail(file.error().code, file.error().detail);
  ReversalFile found;
  found.ns = file->ns();
  found.dt = file->dt();
  found.trace_count = static_cast<int64_t>(korvane::nearest(
      static_cast<double>(file->file_bytes()) / static_cast<double>(file->trace_bytes())));
  int32_t channels = 0;
  int16_t first = 0;
  for (int64_t k = 1; k <= file->trace_count(); ++k) {
    auto header = file->read_header(k);
    if (!header) break;
    // Taken as a 16-bit number, as the channel counts always were.
    const auto value = static_cast<int16_t>(static_cast<uint32_t>(header->tracf()));
    if (k == 1) first = value;
    if (value > channels) channels = value;
    if (k == 5 && value == first) {
      channels = 0;
      break;
    }
    if (value < channels) break;
  }
  found.channels = channels;
  found.records = channels > 0 ? static_cast<int64_t>(korvane::nearest(
                                     static_cast<double>(found.trace_count) / channels))
                               : 0;
  return found;
}

korvane::Status reverse_channels(const fs::path& path, const ReversalRange& range,
                                 const korvane::ProgressCallback& progress) {
  auto su = korvane::SuFile::open(path, korvane::FileAccess::kReadOnly);
  if (!su) return fail(su.error().code, su.error().detail);
  if (range.channels < 1 || range.first_channel < 1 || range.first_record < 1 ||
      range.last_channel < 1 || range.last_record < 1) {
    return fail(ErrorCode::kInvalidArgument, "channels, traces and records count from 1");
  }
  if (range.last_channel > range.channels) {
    return fail(ErrorCode::kInvalidArgument, "last trace " + std::to_string(range.last_channel) +
                                                 " above " + std::to_string(range.channels) +
                                                 " channels");
  }
  if (range.first_channel > range.last_channel || range.first_record > range.last_record) {
    return {};
  }
  if (range.last_record > su->trace_count() ||
      (range.last_record - 1) * range.channels + range.last_channel > su->trace_count()) {
    return fail(ErrorCode::kOutOfRange, path.string() + ": record " +
                                            std::to_string(range.last_record) +
                                            " reaches past the file's " +
                                            std::to_string(su->trace_count()) + " whole traces");
  }
  auto file = korvane::open_existing_file(path, korvane::FileAccess::kReadWrite);
  if (!file) return fail(file.error().code, file.error().detail);
  const uint64_t sample_bytes = 4 * static_cast<uint64_t>(su->ns());
  const int64_t width = range.last_channel - range.first_channel + 1;
  std::vector<uint8_t> samples(static_cast<size_t>(sample_bytes * static_cast<uint64_t>(width)));
  const int64_t records = range.last_record - range.first_record + 1;
  for (int64_t r = range.first_record; r <= range.last_record; ++r) {
    const int64_t a = (r - 1) * range.channels + range.first_channel;
    for (int64_t k = 0; k < width; ++k) {
      const std::span<uint8_t> column(samples.data() + k * sample_bytes, sample_bytes);
      if (auto read = korvane::pread_all(file->fd(), column, su->trace_offset(a + k) + 240);
          !read) {
        return fail(ErrorCode::kReadFailed, path.string() + ": " + read.error().detail);
      }
    }
    for (int64_t k = 0; k < width; ++k) {
      const std::span<const uint8_t> column(samples.data() + (width - 1 - k) * sample_bytes,
                                            sample_bytes);
      if (auto written = korvane::pwrite_all(file->fd(), column, su->trace_offset(a + k) + 240);
          !written) {
        return fail(ErrorCode::kWriteFailed, path.string() + ": " + written.error().detail);
      }
    }
    if (progress && !progress(r - range.first_record + 1, records)) {
      return fail(ErrorCode::kCancelled, path.string());
    }
  }
  return file->close();
}

korvane::Status merge_su_files(std::span<const fs::path> inputs, const fs::path& output,
                               const korvane::ProgressCallback& progress) {
  if (inputs.empty()) return fail(ErrorCode::kInvalidArgument, "no input");
  for (const fs::path& input : inputs) {
    if (same_file(input, output)) return fail(ErrorCode::kInvalidArgument, output.string());
  }
  auto out = korvane::OutputFile::create(output);
  if (!out) return fail(out.error().code, out.error().detail);
  std::vector<uint8_t> block(korvane::kBlockBytes);
  const auto total = static_cast<int64_t>(inputs.size());
  for (int64_t i = 0; i < total; ++i) {
    const fs::path& input = inputs[static_cast<size_t>(i)];
    auto in = korvane::open_existing_file(input, korvane::FileAccess::kReadOnly);
    if (!in) return fail(in.error().code, input.string());
    auto length = korvane::file_length(in->fd());
    if (!length) return fail(ErrorCode::kReadFailed, input.string());
    if (auto copied = copy_range(in->fd(), 0, *length, *out, block, input.string()); !copied) {
      return copied;
    }
    if (progress && !progress(i + 1, total)) return fail(ErrorCode::kCancelled, output.string());
  }
  return out->commit();
}

korvane::Result<uint64_t> extract_traces(const fs::path& input, const fs::path& output,
                                         int64_t first, int64_t last,
                                         const korvane::ProgressCallback& progress) {
  if (same_file(input, output)) return fail(ErrorCode::kInvalidArgument, output.string());
  auto su = korvane::SuFile::open(input, korvane::FileAccess::kReadOnly);
  if (!su) return fail(su.error().code, su.error().detail);
  if (first <= last && (first < 1 || last > su->trace_count())) {
    return fail(ErrorCode::kOutOfRange, "traces " + std::to_string(first) + " to " +
                                            std::to_string(last) + " of " +
                                            std::to_string(su->trace_count()));
  }
  auto in = korvane::open_existing_file(input, korvane::FileAccess::kReadOnly);
  if (!in) return fail(in.error().code, in.error().detail);
  auto out = korvane::OutputFile::create(output);
  if (!out) return fail(out.error().code, out.error().detail);
  uint64_t bytes = 0;
  if (first <= last) {
    std::vector<uint8_t> block(korvane::kBlockBytes);
    const int64_t per_block =
        std::max<int64_t>(1, static_cast<int64_t>(korvane::kBlockBytes) / su->trace_bytes());
    for (int64_t t = first; t <= last; t += per_block) {
      const int64_t count = std::min(per_block, last - t + 1);
      const uint64_t length = static_cast<uint64_t>(count * su->trace_bytes());
      if (auto copied =
              copy_range(in->fd(), su->trace_offset(t), length, *out, block, input.string());
          !copied) {
        return fail(copied.error().code, copied.error().detail);
      }
      bytes += length;
      if (progress && !progress(t + count - first, last - first + 1)) {
        return fail(ErrorCode::kCancelled, output.string());
      }
    }
  }
  if (auto committed = out->commit(); !committed) {
    return fail(committed.error().code, committed.error().detail);
  }
  return bytes;
}

std::vector<fs::path> addition_paths(std::string_view text) {
  std::vector<std::string> names;
  while (names.size() < 20) {
    const size_t blank = text.find(' ');
    if (blank == std::string_view::npos) {
      names.emplace_back(text);
      break;
    }
    names.emplace_back(text.substr(0, blank));
    text.remove_prefix(blank + 1);
  }
  std::vector<fs::path> paths;
  for (size_t k = 1; k < names.size() && !names[k].empty(); ++k) {
    paths.push_back(fs::path(names[0]) / names[k]);
  }
  return paths;
}

korvane::Status add_files(std::span<const fs::path> paths, const fs::path& output) {
  if (paths.empty()) return fail(ErrorCode::kInvalidArgument, "no input");
  for (const fs::path& path : paths) {
    if (same_file(path, output)) return fail(ErrorCode::kInvalidArgument, output.string());
    if (!fs::is_regular_file(path)) return fail(ErrorCode::kNotFound, path.string());
  }
  if (auto copied = Concat_Files(paths[0], fs::path(), output); !copied) return copied;
  for (size_t k = 1; k < paths.size(); ++k) {
    if (auto appended = Concat_Files(output, paths[k], output); !appended) return appended;
  }
  return {};
}

}  // namespace conversion
