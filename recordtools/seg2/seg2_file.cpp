#include "recordtools/seg2/seg2_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

namespace seg2 {

using korvane::ErrorCode;
using korvane::fail;
using korvane::Result;
using korvane::Status;

namespace {

uint16_t load_u16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t load_u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
double load_f64(const uint8_t* p) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string where(const std::filesystem::path& path, std::string_view what) {
  return path.string() + ": " + std::string(what);
}

// The string list that starts at `offset` and may run up to `end`, read from
// the file in one piece.
Result<std::vector<std::string>> read_string_list(int fd, uint64_t offset, uint64_t end) {
  if (offset >= end) return std::vector<std::string>{};
  std::vector<uint8_t> bytes(end - offset);
  if (auto read = korvane::pread_all(fd, bytes, offset); !read)
    return korvane::Failure{read.error()};
  return parse_string_list(bytes);
}

}  // namespace

std::optional<DataFormat> data_format(uint8_t code) {
  if (code < 1 || code > 5) return std::nullopt;
  return static_cast<DataFormat>(code);
}

uint64_t data_bytes(DataFormat format, uint32_t ns) {
  switch (format) {
    case DataFormat::kInt16:
      return uint64_t{ns} * 2;
    case DataFormat::kInt32:
    case DataFormat::kFloat32:
      return uint64_t{ns} * 4;
    case DataFormat::kFloat20:
      return uint64_t{ns / 4} * 10;
    case DataFormat::kFloat64:
      return uint64_t{ns} * 8;
  }
  return 0;
}

int32_t float20_value(const uint8_t* group, int s) {
  const int exponent = (group[s / 2] >> (4 * (s % 2))) & 0x0F;
  const uint16_t word = load_u16(group + 2 + 2 * s);
  const int32_t mantissa = (word & 0x8000) ? -int32_t{static_cast<uint16_t>(~word)} : int32_t{word};
  // |mantissa| <= 32767 and exponent <= 15: the product fits 32 bits.
  return mantissa * (int32_t{1} << exponent);
}

void invert_float20(std::span<uint8_t> block, uint32_t ns) {
  const size_t groups = std::min<size_t>(ns / 4, block.size() / kFloat20GroupBytes);
  for (size_t g = 0; g < groups; ++g) {
    uint8_t* mantissas = block.data() + kFloat20GroupBytes * g + 2;
    for (size_t b = 0; b < 8; ++b) mantissas[b] = static_cast<uint8_t>(~mantissas[b]);
  }
}

void zero_float20_sample(std::span<uint8_t> block, uint32_t index) {
  const size_t group = index / 4;
  if (kFloat20GroupBytes * (group + 1) > block.size()) return;
  uint8_t* at = block.data() + kFloat20GroupBytes * group;
  const int s = static_cast<int>(index % 4);
  at[s / 2] = static_cast<uint8_t>(at[s / 2] & (s % 2 == 0 ? 0xF0 : 0x0F));
  at[2 + 2 * s] = 0;
  at[3 + 2 * s] = 0;
}

Status decode_samples(std::span<const uint8_t> block, DataFormat format, uint32_t ns,
                      std::span<float> samples) {
  if (samples.size() != ns) return fail(ErrorCode::kBadFormat, "sample buffer size");
  if (block.size() < data_bytes(format, ns)) {
    return fail(ErrorCode::kBadFormat, "data block of " + std::to_string(block.size()) +
                                           " bytes for " + std::to_string(ns) + " samples");
  }
  const uint8_t* p = block.data();
  switch (format) {
    case DataFormat::kInt16:
      for (uint32_t i = 0; i < ns; ++i) samples[i] = korvane::load_le_i16(p + 2 * i);
      break;
    case DataFormat::kInt32:
      for (uint32_t i = 0; i < ns; ++i) {
        samples[i] = static_cast<float>(korvane::load_le_i32(p + 4 * size_t{i}));
      }
      break;
    case DataFormat::kFloat32:
      for (uint32_t i = 0; i < ns; ++i) samples[i] = korvane::load_le_f32(p + 4 * size_t{i});
      break;
    case DataFormat::kFloat64:
      for (uint32_t i = 0; i < ns; ++i) {
        samples[i] = static_cast<float>(load_f64(p + 8 * size_t{i}));
      }
      break;
    case DataFormat::kFloat20: {
      const uint32_t groups = ns / 4;
      for (uint32_t g = 0; g < groups; ++g) {
        const uint8_t* group = p + kFloat20GroupBytes * g;
        for (int s = 0; s < 4; ++s) {
          samples[4 * size_t{g} + static_cast<size_t>(s)] =
              static_cast<float>(float20_value(group, s));
        }
      }
      for (uint32_t i = groups * 4; i < ns; ++i) samples[i] = 0.0f;
      break;
    }
  }
  return {};
}

std::vector<std::string> parse_string_list(std::span<const uint8_t> bytes) {
  std::vector<std::string> strings;
  size_t at = 0;
  while (at + 2 <= bytes.size()) {
    const uint16_t length = load_u16(bytes.data() + at);
    if (length < 2 || at + length > bytes.size()) break;
    const size_t text_bytes = length >= 3 ? length - 3u : 0u;
    const auto* text = reinterpret_cast<const char*>(bytes.data() + at + 2);
    strings.emplace_back(text, std::min(text_bytes, kMaxStringChars));
    at += length;
  }
  return strings;
}

Seg2File::Seg2File(korvane::FileHandle file, std::filesystem::path path, uint64_t file_bytes,
                   FileDescriptor descriptor)
    : file_(std::move(file)),
      path_(std::move(path)),
      file_bytes_(file_bytes),
      descriptor_(std::move(descriptor)) {}

Result<Seg2File> Seg2File::open(const std::filesystem::path& path) {
  auto file = korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::Failure{file.error()};
  auto length = korvane::file_length(file->fd());
  if (!length) return korvane::Failure{length.error()};
  const uint64_t file_bytes = *length;

  std::array<uint8_t, kDescriptorFixedBytes> fixed{};
  if (file_bytes < 2) return fail(ErrorCode::kBadFormat, path.string());
  const uint64_t head_bytes = std::min<uint64_t>(file_bytes, fixed.size());
  if (auto read = korvane::pread_all(file->fd(), std::span(fixed).first(head_bytes), 0); !read) {
    return korvane::Failure{read.error()};
  }
  if (load_u16(fixed.data()) != kFileDescriptorId)
    return fail(ErrorCode::kBadFormat, path.string());
  if (file_bytes < kDescriptorFixedBytes) {
    return fail(ErrorCode::kTruncated, where(path, "ends inside the file descriptor block"));
  }

  FileDescriptor descriptor;
  descriptor.revision = load_u16(fixed.data() + 2);
  descriptor.pointer_block_bytes = load_u16(fixed.data() + 4);
  descriptor.trace_count = static_cast<int16_t>(load_u16(fixed.data() + 6));
  const uint64_t strings_at = kDescriptorFixedBytes + descriptor.pointer_block_bytes;
  if (strings_at > file_bytes) {
    return fail(ErrorCode::kTruncated, where(path, "ends before the file's strings"));
  }
  auto strings = read_string_list(file->fd(), strings_at, file_bytes);
  if (!strings) return korvane::Failure{strings.error()};
  descriptor.strings = std::move(*strings);
  return Seg2File(std::move(*file), path, file_bytes, std::move(descriptor));
}

Result<TraceDescriptor> Seg2File::read_trace_descriptor(int trace) const {
  if (trace < 1 || trace > trace_count()) {
    return fail(ErrorCode::kOutOfRange, where(path_, "no trace " + std::to_string(trace)));
  }
  const std::string which = "trace " + std::to_string(trace);
  const uint64_t pointer_at = kDescriptorFixedBytes + 4 * uint64_t(trace - 1);
  if (pointer_at + 4 > file_bytes_) {
    return fail(ErrorCode::kTruncated,
                where(path_, which + ": pointer beyond the end of the file"));
  }
  std::array<uint8_t, 4> pointer{};
  if (auto read = korvane::pread_all(file_.fd(), pointer, pointer_at); !read) {
    return korvane::Failure{read.error()};
  }
  TraceDescriptor descriptor;
  descriptor.trace = trace;
  descriptor.position = load_u32(pointer.data());
  if (uint64_t{descriptor.position} + kDescriptorFixedBytes > file_bytes_) {
    return fail(ErrorCode::kTruncated,
                where(path_, which + ": descriptor at " + std::to_string(descriptor.position) +
                                 " beyond the end of the file"));
  }
  std::array<uint8_t, kDescriptorFixedBytes> fixed{};
  if (auto read = korvane::pread_all(file_.fd(), fixed, descriptor.position); !read) {
    return korvane::Failure{read.error()};
  }
  if (load_u16(fixed.data()) != kTraceDescriptorId) {
    return fail(ErrorCode::kBadFormat, where(path_, which + ": not a trace descriptor block"));
  }
  descriptor.block_bytes = load_u16(fixed.data() + 2);
  descriptor.data_block_bytes = load_u32(fixed.data() + 4);
  descriptor.samples = load_u32(fixed.data() + 8);
  descriptor.format_code = fixed[12];
  if (descriptor.block_bytes < kDescriptorFixedBytes) {
    return fail(ErrorCode::kBadFormat, where(path_, which + ": descriptor block too small"));
  }
  const uint64_t block_end = descriptor.data_position();
  if (block_end > file_bytes_) {
    return fail(ErrorCode::kTruncated, where(path_, which + ": descriptor block cut short"));
  }
  auto strings = read_string_list(file_.fd(), uint64_t{descriptor.position} + kDescriptorFixedBytes,
                                  block_end);
  if (!strings) return korvane::Failure{strings.error()};
  descriptor.strings = std::move(*strings);
  return descriptor;
}

Status Seg2File::read_data(const TraceDescriptor& trace, uint64_t bytes,
                           std::vector<uint8_t>& block) const {
  const uint64_t start = trace.data_position();
  if (start > file_bytes_ || bytes > file_bytes_ - start) {
    return fail(ErrorCode::kTruncated,
                where(path_, "trace " + std::to_string(trace.trace) + ": data block cut short"));
  }
  block.resize(bytes);
  return korvane::pread_all(file_.fd(), block, start);
}

Status Seg2File::read_samples(const TraceDescriptor& trace, std::vector<uint8_t>& raw,
                              std::vector<float>& samples) const {
  const std::string which = "trace " + std::to_string(trace.trace);
  const auto format = data_format(trace.format_code);
  if (!format) {
    return fail(ErrorCode::kBadFormat,
                where(path_, which + ": data format " + std::to_string(trace.format_code)));
  }
  const uint64_t needed = data_bytes(*format, trace.samples);
  if (trace.data_block_bytes < needed) {
    return fail(ErrorCode::kBadFormat,
                where(path_, which + ": data block smaller than its samples"));
  }
  if (auto read = read_data(trace, needed, raw); !read) return read;
  samples.resize(trace.samples);
  return decode_samples(raw, *format, trace.samples, samples);
}

}  // namespace seg2
