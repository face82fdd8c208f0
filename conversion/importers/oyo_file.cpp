#include "conversion/importers/oyo_file.h"

#include <memory>
#include <vector>

#include "shared/numbers.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"

namespace conversion {

namespace {

std::string_view field(std::string_view header, size_t offset, size_t width) {
  if (header.size() <= offset) return {};
  return header.substr(offset, width);
}

void decode_channels(std::span<const uint8_t> data, OyoSamples type, int32_t channels, int32_t ns,
                     std::span<float> out) {
  const size_t n = static_cast<size_t>(ns);
  for (size_t c = 0; c < static_cast<size_t>(channels); ++c) {
    const uint8_t* p = data.data() + c * 4 * n;
    float* o = out.data() + c * n;
    if (type == OyoSamples::kLong) {
      for (size_t i = 0; i < n; ++i) o[i] = static_cast<float>(korvane::load_le_i32(p + 4 * i));
    } else {
      for (size_t i = 0; i < n; ++i) o[i] = static_cast<float>(korvane::load_le_i16(p + 2 * i));
    }
  }
}

}  // namespace

uint64_t oyo_record_bytes(OyoSamples type, int32_t channels, int32_t ns) {
  const uint64_t width = type == OyoSamples::kLong ? 4 : 2;
  return kOyoHeaderBytes + 4 * static_cast<uint64_t>(ns) * static_cast<uint64_t>(channels - 1) +
         width * static_cast<uint64_t>(ns);
}

OyoParameters read_oyo_parameters(std::string_view header) {
  return {std::string(field(header, 2866, 4)), std::string(field(header, 2870, 4)),
          std::string(field(header, 2875, 5))};
}

korvane::Result<RecordWords> read_oyo_words(std::string_view header) {
  if (header.size() < 2919)
    return korvane::fail(korvane::ErrorCode::kTruncated, "the header ends before its fields");
  RecordWords words;
  const auto fldr = korvane::to_int32(korvane::leading_number(field(header, 2816, 4)));
  if (!fldr) return korvane::fail(korvane::ErrorCode::kOutOfRange, "the record number field");
  words.fldr = *fldr;
  struct Short {
    size_t offset, width;
    int16_t RecordWords::*word;
    const char* name;
  };
  for (const Short& s : {Short{2881, 9, &RecordWords::delrt, "the delay field"},
                         Short{2891, 4, &RecordWords::lcf, "the low cut field"},
                         Short{2896, 4, &RecordWords::hcf, "the high cut field"},
                         Short{2901, 4, &RecordWords::nofilf, "the notch field"}}) {
    const auto value = korvane::to_int16(korvane::leading_number(field(header, s.offset, s.width)));
    if (!value)
      return korvane::fail(korvane::ErrorCode::kOutOfRange,
                           std::string(s.name) + " does not fit 16 bits");
    words.*s.word = *value;
  }
  for (auto [offset, word, name] :
       {std::tuple{size_t{2906}, &RecordWords::sx, "the source x field"},
        std::tuple{size_t{2913}, &RecordWords::sy, "the source y field"}}) {
    const auto value = korvane::to_int32(korvane::leading_number(field(header, offset, 6)));
    if (!value)
      return korvane::fail(korvane::ErrorCode::kOutOfRange,
                           std::string(name) + " does not fit 32 bits");
    words.*word = *value;
  }
  return words;
}

korvane::Status decode_oyo_record(std::span<const uint8_t> file, OyoSamples type, int32_t channels,
                                  int32_t ns, std::span<float> out) {
  if (channels < 1 || ns < 1 ||
      out.size() != static_cast<size_t>(channels) * static_cast<size_t>(ns))
    return korvane::fail(korvane::ErrorCode::kInvalidArgument, "channels or samples");
  if (file.size() < oyo_record_bytes(type, channels, ns))
    return korvane::fail(korvane::ErrorCode::kTruncated, "record too short");
  decode_channels(file.subspan(kOyoHeaderBytes), type, channels, ns, out);
  return {};
}

RecordReader oyo_record_reader(OyoSamples type, int32_t channels, int32_t ns) {
  auto buffer = std::make_shared<std::vector<uint8_t>>();
  return [type, channels, ns, buffer](const std::filesystem::path& path, int,
                                      RecordSamples& out) -> std::optional<ImportFailure> {
    auto file = korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
    if (!file) return import_failure(file.error(), path.string());
    auto length = korvane::file_length(file->fd());
    if (!length) return import_failure(length.error(), path.string());
    const uint64_t needed = oyo_record_bytes(type, channels, ns);
    if (*length < needed)
      return ImportFailure{ImportError::kFileTooShort, path.string(),
                           "shorter than " + korvane::plain_text(static_cast<double>(channels)) +
                               " channels of " + korvane::plain_text(static_cast<double>(ns)) +
                               " samples"};
    buffer->resize(static_cast<size_t>(needed));
    if (auto status = korvane::pread_all(file->fd(), *buffer, 0); !status)
      return import_failure(status.error(), path.string());
    std::string_view header(reinterpret_cast<const char*>(buffer->data()), kOyoHeaderBytes);
    auto words = read_oyo_words(header);
    if (!words) return import_failure(words.error(), path.string());
    out.words = *words;
    decode_channels(std::span<const uint8_t>(*buffer).subspan(kOyoHeaderBytes), type, channels, ns,
                    out.samples);
    return std::nullopt;
  };
}

}  // namespace conversion
