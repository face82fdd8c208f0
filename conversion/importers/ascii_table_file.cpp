#include "conversion/importers/ascii_table_file.h"

#include <algorithm>
#include <cmath>

#include "conversion/importers/ascii_items.h"
#include "shared/file_read.h"
#include "shared/numbers.h"
#include "shared/su_header_words.h"

namespace conversion {

korvane::Result<DztFields> read_dzt_fields(std::span<const uint8_t> header) {
  if (header.size() < kDztFieldBytes)
    return korvane::fail(korvane::ErrorCode::kTruncated, "the DZT header is shorter than 30 bytes");
  return DztFields{.ns = korvane::load_le_i16(header.data() + 4),
                   .range_ns = korvane::load_le_f32(header.data() + 26)};
}

std::optional<int16_t> radar_dt_word(double interval_ns) {
  if (!std::isfinite(interval_ns)) return std::nullopt;
  const auto word = korvane::to_int16(interval_ns * 1000.0);
  if (!word || *word == 0) return std::nullopt;
  return word;
}

std::optional<DztInterval> dzt_interval(const DztFields& fields) {
  if (fields.ns < 1 || !(fields.range_ns > 0.0f) || !std::isfinite(fields.range_ns))
    return std::nullopt;
  const float interval = fields.range_ns / static_cast<float>(fields.ns);
  const auto word = radar_dt_word(interval);
  if (!word) return std::nullopt;
  return DztInterval{korvane::plain_text_single(interval), *word};
}

korvane::Status decode_ascii_table(std::string_view text, int32_t traces, int32_t ns, bool radar,
                                   std::span<float> out) {
  if (traces < 1 || ns < 1 || out.size() != static_cast<size_t>(traces) * static_cast<size_t>(ns))
    return korvane::fail(korvane::ErrorCode::kInvalidArgument, "traces or samples");
  const double offset = radar ? 32767.0 : 0.0;
  ItemReader items(text);
  double value = 0;
  const size_t n = static_cast<size_t>(ns);
  for (size_t i = 0; i < n; ++i) {
    for (size_t k = 0; k < static_cast<size_t>(traces); ++k) {
      if (!items.next(value))
        return korvane::fail(korvane::ErrorCode::kTruncated,
                             "only " + korvane::plain_text(static_cast<double>(items.count())) +
                                 " values of " +
                                 korvane::plain_text(static_cast<double>(out.size())));
      out[k * n + i] = static_cast<float>(value - offset);
    }
  }
  if (radar)
    for (size_t k = 0; k < static_cast<size_t>(traces); ++k)
      for (size_t i = 0; i < std::min<size_t>(2, n); ++i) out[k * n + i] = 0.0f;
  return {};
}

std::optional<ImportFailure> check_ascii_table(const std::filesystem::path& path, int32_t traces,
                                               int32_t ns) {
  auto length = length_of_file(path);
  if (!length) return import_failure(length.error(), path.string());
  if (*length > kMaxTableBytes)
    return ImportFailure{ImportError::kOutOfRange, path.string(), "the table is larger than 1 GiB"};
  if (traces < 1 || ns < 1)
    return ImportFailure{ImportError::kOutOfRange, path.string(),
                         "the numbers of samples and traces must be 1 or more"};
  const uint64_t values = static_cast<uint64_t>(traces) * static_cast<uint64_t>(ns);
  if (*length < least_item_bytes(values))
    return ImportFailure{ImportError::kFileTooShort, path.string(),
                         korvane::plain_text(static_cast<double>(*length)) +
                             " bytes, too short for " +
                             korvane::plain_text(static_cast<double>(traces)) + " traces of " +
                             korvane::plain_text(static_cast<double>(ns)) + " samples (" +
                             korvane::plain_text(static_cast<double>(values)) + " values)"};
  return std::nullopt;
}

RecordReader ascii_table_reader(bool radar, int32_t traces, int32_t ns) {
  return [radar, traces, ns](const std::filesystem::path& path, int,
                             RecordSamples& out) -> std::optional<ImportFailure> {
    auto text = korvane::read_whole_file(path, kMaxTableBytes);
    if (!text) return import_failure(text.error(), path.string());
    if (auto status = decode_ascii_table(*text, traces, ns, radar, out.samples); !status)
      return import_failure(status.error(), path.string());
    return std::nullopt;
  };
}

}  // namespace conversion
