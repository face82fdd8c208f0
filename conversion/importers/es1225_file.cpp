#include "conversion/importers/es1225_file.h"

#include <memory>
#include <vector>

#include "shared/su_file.h"
#include "shared/su_header_words.h"

namespace conversion {

namespace {

uint64_t sample_width(Es1225Samples type) {
  return type == Es1225Samples::kShort ? 2 : 4;
}

// First and last byte (exclusive) the record's samples take, or none.
std::optional<std::pair<uint64_t, uint64_t>> span_read(uint64_t length, Es1225Samples type,
                                                       int32_t channels, int32_t ns) {
  const auto first = es1225_channel_offset(length, type, channels, ns, 1);
  const auto last = es1225_channel_offset(length, type, channels, ns, channels);
  if (!first || !last) return std::nullopt;
  const uint64_t end = *last + sample_width(type) * static_cast<uint64_t>(ns);
  if (end > length) return std::nullopt;
  return std::pair{*first, end};
}

void decode(const uint8_t* base, Es1225Samples type, int32_t channels, int32_t ns,
            std::span<float> out) {
  const size_t n = static_cast<size_t>(ns);
  for (size_t c = 0; c < static_cast<size_t>(channels); ++c) {
    const uint8_t* p = base + c * es1225_block_bytes(type, ns);
    float* o = out.data() + c * n;
    switch (type) {
      case Es1225Samples::kShort:
        for (size_t i = 0; i < n; ++i) o[i] = static_cast<float>(korvane::load_le_i16(p + 2 * i));
        break;
      case Es1225Samples::kLong:
        for (size_t i = 0; i < n; ++i) o[i] = static_cast<float>(korvane::load_le_i32(p + 4 * i));
        break;
      case Es1225Samples::kFloat:
        for (size_t i = 0; i < n; ++i) o[i] = korvane::load_le_f32(p + 4 * i);
        break;
    }
  }
}

}  // namespace

uint64_t es1225_block_bytes(Es1225Samples type, int32_t ns) {
  return sample_width(type) * static_cast<uint64_t>(ns) + 48;
}

std::optional<uint64_t> es1225_channel_offset(uint64_t length, Es1225Samples type, int32_t channels,
                                              int32_t ns, int32_t channel) {
  if (channels < 1 || ns < 1 || channel < 1 || channel > channels) return std::nullopt;
  const uint64_t block = es1225_block_bytes(type, ns);
  if (length < block * static_cast<uint64_t>(channels) + 49) return std::nullopt;
  return length - 2 - block * static_cast<uint64_t>(channels - channel + 1);
}

korvane::Status decode_es1225_record(std::span<const uint8_t> file, Es1225Samples type,
                                     int32_t channels, int32_t ns, std::span<float> out) {
  if (channels < 1 || ns < 1 ||
      out.size() != static_cast<size_t>(channels) * static_cast<size_t>(ns))
    return korvane::fail(korvane::ErrorCode::kInvalidArgument, "channels or samples");
  const auto read = span_read(file.size(), type, channels, ns);
  if (!read) return korvane::fail(korvane::ErrorCode::kTruncated, std::string(kWrongFileLength));
  decode(file.data() + read->first, type, channels, ns, out);
  return {};
}

uint64_t es1225_record_bytes(Es1225Samples type, int32_t channels, int32_t ns) {
  return es1225_block_bytes(type, ns) * static_cast<uint64_t>(channels) + 49;
}

RecordReader es1225_record_reader(Es1225Samples type, int32_t channels, int32_t ns) {
  auto buffer = std::make_shared<std::vector<uint8_t>>();
  return [type, channels, ns, buffer](const std::filesystem::path& path, int record,
                                      RecordSamples& out) -> std::optional<ImportFailure> {
    auto file = korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
    if (!file) return import_failure(file.error(), path.string());
    auto length = korvane::file_length(file->fd());
    if (!length) return import_failure(length.error(), path.string());
    const auto read = span_read(*length, type, channels, ns);
    if (!read)
      return ImportFailure{ImportError::kFileTooShort, path.string(),
                           std::string(kWrongFileLength)};
    buffer->resize(static_cast<size_t>(read->second - read->first));
    if (auto status = korvane::pread_all(file->fd(), *buffer, read->first); !status)
      return import_failure(status.error(), path.string());
    decode(buffer->data(), type, channels, ns, out.samples);
    out.words.fldr = record;
    return std::nullopt;
  };
}

}  // namespace conversion
