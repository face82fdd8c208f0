#include "sutools/segd_format.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "sutools/segy_format.h"

namespace sutools {
namespace {

using korvane::ErrorCode;
using korvane::fail;
using korvane::Failure;
using korvane::Result;

// Nibble k of the bytes, the high nibble of byte 0 first.
int nibble(std::span<const uint8_t> bytes, size_t k) {
  const uint8_t b = bytes[k / 2];
  return (k % 2 == 0) ? (b >> 4) : (b & 0x0F);
}

// `count` BCD digits from nibble `first`; nothing when a nibble is not a
// decimal digit.
std::optional<int> bcd(std::span<const uint8_t> bytes, size_t first, size_t count) {
  int value = 0;
  for (size_t k = first; k < first + count; ++k) {
    const int d = nibble(bytes, k);
    if (d > 9) return std::nullopt;
    value = value * 10 + d;
  }
  return value;
}

bool all_f(std::span<const uint8_t> bytes, size_t first, size_t count) {
  for (size_t k = first; k < first + count; ++k) {
    if (nibble(bytes, k) != 0x0F) return false;
  }
  return true;
}

uint32_t be_unsigned(std::span<const uint8_t> bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) value = (value << 8) | bytes[at + i];
  return value;
}

// A BCD field, or -1 for the all-F mark, or kBadFormat naming the field.
Result<int> bcd_or_mark(std::span<const uint8_t> bytes, size_t first, size_t count,
                        const char* what) {
  if (all_f(bytes, first, count)) return -1;
  std::optional<int> value = bcd(bytes, first, count);
  if (!value) return fail(ErrorCode::kBadFormat, std::string(what) + " is not a BCD number");
  return *value;
}

Result<int> bcd_field(std::span<const uint8_t> bytes, size_t first, size_t count,
                      const char* what) {
  std::optional<int> value = bcd(bytes, first, count);
  if (!value) return fail(ErrorCode::kBadFormat, std::string(what) + " is not a BCD number");
  return *value;
}

int32_t sign_extend_24(uint32_t v) {
  return static_cast<int32_t>(v << 8) >> 8;
}

}  // namespace

std::optional<SegdFormat> segd_format_from_code(int code) {
  switch (code) {
    case 8015:
      return SegdFormat::k8015;
    case 8036:
      return SegdFormat::k8036;
    case 8038:
      return SegdFormat::k8038;
    case 8048:
      return SegdFormat::k8048;
    case 8058:
      return SegdFormat::k8058;
    default:
      return std::nullopt;
  }
}

size_t segd_sample_bytes(SegdFormat format, int ns) {
  const auto n = static_cast<size_t>(ns);
  switch (format) {
    case SegdFormat::k8015:
      return (n + 3) / 4 * 10;
    case SegdFormat::k8036:
      return 3 * n;
    case SegdFormat::k8038:
    case SegdFormat::k8048:
    case SegdFormat::k8058:
      return 4 * n;
  }
  return 4 * n;
}

void decode_segd_samples(SegdFormat format, std::span<const uint8_t> bytes, std::span<float> out) {
  const size_t n = out.size();
  switch (format) {
    case SegdFormat::k8015:
      // Per group: four 4-bit exponents C (bytes 0-1), then four 16-bit words
      // holding a sign bit and a 15-bit one's complement fraction; the value
      // is the fraction x 2^C.
      for (size_t i = 0; i < n; ++i) {
        const uint8_t* group = bytes.data() + (i / 4) * 10;
        const size_t k = i % 4;
        const int exponent = nibble(std::span<const uint8_t>(group, 2), k);
        const auto word = static_cast<uint16_t>(be_unsigned(std::span(group, 10), 2 + 2 * k, 2));
        const int magnitude = (word & 0x8000) ? ((~word) & 0x7FFF) : word;
        const int fraction = (word & 0x8000) ? -magnitude : magnitude;
        out[i] = static_cast<float>(std::ldexp(static_cast<double>(fraction), exponent - 15));
      }
      break;
    case SegdFormat::k8036:
      for (size_t i = 0; i < n; ++i) {
        out[i] = static_cast<float>(sign_extend_24(be_unsigned(bytes, 3 * i, 3)));
      }
      break;
    case SegdFormat::k8038:
      for (size_t i = 0; i < n; ++i) {
        out[i] = static_cast<float>(static_cast<int32_t>(be_unsigned(bytes, 4 * i, 4)));
      }
      break;
    case SegdFormat::k8048:
      for (size_t i = 0; i < n; ++i) out[i] = ibm_to_float(be_unsigned(bytes, 4 * i, 4));
      break;
    case SegdFormat::k8058:
      for (size_t i = 0; i < n; ++i) {
        out[i] = std::bit_cast<float>(be_unsigned(bytes, 4 * i, 4));
      }
      break;
  }
}

int64_t SegdRecord::trace_count() const {
  int64_t count = 0;
  for (const SegdChannelSet& set : channel_sets) count += set.channels;
  return count;
}

const SegdChannelSet* SegdRecord::find_channel_set(int scan_type, int number) const {
  for (const SegdChannelSet& set : channel_sets) {
    if (set.scan_type == scan_type && set.number == number) return &set;
  }
  return nullptr;
}

Result<SegdGeneralHeader> parse_general_header(std::span<const uint8_t, kSegdBlockBytes> block) {
  SegdGeneralHeader g;
  std::span<const uint8_t> b = block;
  Result<int> file = bcd_or_mark(b, 0, 4, "the file number");
  if (!file) return Failure{file.error()};
  g.file_number = *file;
  std::optional<int> format = bcd(b, 4, 4);
  if (!format) return fail(ErrorCode::kBadFormat, "the format code is not a BCD number");
  g.format_code = *format;
  if (!segd_format_from_code(g.format_code)) {
    std::string code = std::to_string(g.format_code);
    code.insert(0, 4 - std::min<size_t>(4, code.size()), '0');
    if (g.format_code < 8000) {
      return fail(ErrorCode::kBadFormat, "multiplexed format " + code + " is not supported");
    }
    return fail(ErrorCode::kBadFormat,
                "format " + code + " is not supported (8015, 8036, 8038, 8048 and 8058 are)");
  }
  struct Field {
    int* target;
    size_t first;
    size_t count;
    const char* what;
  };
  const Field date_fields[] = {
      {&g.year, 20, 2, "the year"},
      {&g.day, 23, 3, "the day"},
      {&g.hour, 26, 2, "the hour"},
      {&g.minute, 28, 2, "the minute"},
      {&g.second, 30, 2, "the second"},
      {&g.scan_types, 54, 2, "the scan type count"},
      {&g.skew_blocks, 58, 2, "the skew block count"},
  };
  for (const Field& f : date_fields) {
    Result<int> v = bcd_field(b, f.first, f.count, f.what);
    if (!v) return Failure{v.error()};
    *f.target = *v;
  }
  g.additional_blocks = nibble(b, 22);
  g.base_scan_interval = b[22];
  const Field marked_fields[] = {
      {&g.channel_sets_per_scan_type, 56, 2, "the channel set count"},
      {&g.extended_blocks, 60, 2, "the extended header length"},
      {&g.external_blocks, 62, 2, "the external header length"},
  };
  for (const Field& f : marked_fields) {
    Result<int> v = bcd_or_mark(b, f.first, f.count, f.what);
    if (!v) return Failure{v.error()};
    *f.target = *v;
  }
  return g;
}

void apply_general_header_2(std::span<const uint8_t, kSegdBlockBytes> block, SegdGeneralHeader& g) {
  std::span<const uint8_t> b = block;
  if (g.file_number < 0) g.file_number = static_cast<int>(be_unsigned(b, 0, 3));
  if (g.channel_sets_per_scan_type < 0) {
    g.channel_sets_per_scan_type = static_cast<int>(be_unsigned(b, 3, 2));
  }
  if (g.extended_blocks < 0) g.extended_blocks = static_cast<int>(be_unsigned(b, 5, 2));
  if (g.external_blocks < 0) g.external_blocks = static_cast<int>(be_unsigned(b, 7, 2));
  g.revision_major = b[10];
  g.revision_minor = b[11];
  g.trailer_blocks = static_cast<int>(be_unsigned(b, 12, 2));
}

Result<SegdChannelSet> parse_channel_set(std::span<const uint8_t, kSegdBlockBytes> block) {
  SegdChannelSet s;
  std::span<const uint8_t> b = block;
  Result<int> scan_type = bcd_field(b, 0, 2, "the scan type of a channel set");
  if (!scan_type) return Failure{scan_type.error()};
  s.scan_type = *scan_type;
  Result<int> number = bcd_or_mark(b, 2, 2, "the channel set number");
  if (!number) return Failure{number.error()};
  s.number = *number >= 0 ? *number : static_cast<int>(be_unsigned(b, 26, 2));
  s.start_ms = 2 * static_cast<int>(be_unsigned(b, 2, 2));
  s.end_ms = 2 * static_cast<int>(be_unsigned(b, 4, 2));
  Result<int> channels = bcd_field(b, 16, 4, "the channel count of a channel set");
  if (!channels) return Failure{channels.error()};
  s.channels = *channels;
  s.channel_type = nibble(b, 20);
  s.subscan_exponent = nibble(b, 22);
  return s;
}

Result<SegdTraceHeader> parse_trace_header(std::span<const uint8_t, kSegdTraceHeaderBytes> block) {
  SegdTraceHeader t;
  std::span<const uint8_t> b = block;
  Result<int> file = bcd_or_mark(b, 0, 4, "the file number of a trace");
  if (!file) return Failure{file.error()};
  t.file_number = *file >= 0 ? *file : static_cast<int>(be_unsigned(b, 17, 3));
  Result<int> scan_type = bcd_field(b, 4, 2, "the scan type of a trace");
  if (!scan_type) return Failure{scan_type.error()};
  t.scan_type = *scan_type;
  Result<int> set = bcd_or_mark(b, 6, 2, "the channel set of a trace");
  if (!set) return Failure{set.error()};
  t.channel_set = *set >= 0 ? *set : static_cast<int>(be_unsigned(b, 15, 2));
  Result<int> number = bcd_field(b, 8, 4, "the trace number");
  if (!number) return Failure{number.error()};
  t.trace_number = *number;
  t.extensions = b[9];
  return t;
}

int extension_samples(std::span<const uint8_t, kSegdBlockBytes> extension) {
  return static_cast<int>(be_unsigned(extension, 7, 3));
}

Result<SegdRecord> read_record_header(ByteSource& source) {
  auto take_block =
      [&source](const char* what) -> Result<std::span<const uint8_t, kSegdBlockBytes>> {
    Result<std::span<const uint8_t>> bytes = source.take(kSegdBlockBytes);
    if (!bytes) {
      if (bytes.error().code != ErrorCode::kTruncated) return Failure{bytes.error()};
      return fail(ErrorCode::kTruncated, std::string("the file ends inside ") + what);
    }
    return bytes->first<kSegdBlockBytes>();
  };

  SegdRecord record;
  Result<std::span<const uint8_t, kSegdBlockBytes>> first = take_block("the general header");
  if (!first) return Failure{first.error()};
  Result<SegdGeneralHeader> general = parse_general_header(*first);
  if (!general) return Failure{general.error()};
  record.general = *general;
  SegdGeneralHeader& g = record.general;

  for (int i = 0; i < g.additional_blocks; ++i) {
    Result<std::span<const uint8_t, kSegdBlockBytes>> block = take_block("the general header");
    if (!block) return Failure{block.error()};
    if (i == 0) apply_general_header_2(*block, g);
  }
  if (g.revision_major >= 3) {
    return fail(ErrorCode::kBadFormat, "SEG-D revision " + std::to_string(g.revision_major) +
                                           " is not supported (revisions 0 to 2 are)");
  }
  if (g.file_number < 0 || g.channel_sets_per_scan_type < 0 || g.extended_blocks < 0 ||
      g.external_blocks < 0) {
    return fail(ErrorCode::kBadFormat,
                "the general header refers to a block 2 that the record does not have");
  }
  if (g.base_scan_interval == 0) {
    return fail(ErrorCode::kBadFormat, "the general header gives no base scan interval");
  }

  for (int s = 0; s < g.scan_types; ++s) {
    for (int c = 0; c < g.channel_sets_per_scan_type; ++c) {
      Result<std::span<const uint8_t, kSegdBlockBytes>> block =
          take_block("the channel set descriptors");
      if (!block) return Failure{block.error()};
      Result<SegdChannelSet> set = parse_channel_set(*block);
      if (!set) return Failure{set.error()};
      record.channel_sets.push_back(*set);
    }
    if (korvane::Status skip = source.skip(static_cast<uint64_t>(g.skew_blocks) * kSegdBlockBytes);
        !skip) {
      if (skip.error().code != ErrorCode::kTruncated) return Failure{skip.error()};
      return fail(ErrorCode::kTruncated, "the file ends inside the skew blocks");
    }
  }
  const uint64_t more =
      static_cast<uint64_t>(g.extended_blocks + g.external_blocks) * kSegdBlockBytes;
  if (korvane::Status skip = source.skip(more); !skip) {
    if (skip.error().code != ErrorCode::kTruncated) return Failure{skip.error()};
    return fail(ErrorCode::kTruncated, "the file ends inside the extended or external header");
  }
  return record;
}

int sample_interval_us(const SegdGeneralHeader& general, const SegdChannelSet& set) {
  const double us = general.base_scan_interval * 62.5 / std::ldexp(1.0, set.subscan_exponent);
  return static_cast<int>(std::lround(us));
}

int channel_set_samples(const SegdGeneralHeader& general, const SegdChannelSet& set) {
  if (general.base_scan_interval == 0 || set.end_ms <= set.start_ms) return 0;
  // span (ms) / (base / 16 / 2^J ms), in whole numbers.
  const int64_t numerator = static_cast<int64_t>(set.end_ms - set.start_ms) * 16
                            << set.subscan_exponent;
  return static_cast<int>(numerator / general.base_scan_interval);
}

}  // namespace sutools
