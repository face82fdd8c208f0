#include "conversion/importers/abem_file.h"

#include <array>
#include <memory>
#include <vector>

#include "shared/numbers.h"
#include "shared/su_file.h"

namespace conversion {

int16_t abem_interval(int16_t code, int16_t previous) {
  static constexpr std::array<int16_t, 8> kIntervals = {24, 48, 100, 200, 500, 1000, 2000, 5000};
  if (code >= 0 && code < static_cast<int16_t>(kIntervals.size())) return kIntervals[code];
  return previous == 0 ? int16_t{100} : previous;
}

AbemHeader read_abem_header(std::string_view header, uint64_t file_length,
                            int16_t previous_interval) {
  AbemHeader values;
  const auto lines = text_lines(header.substr(0, kAbemHeaderBytes));
  auto line_value = [&](size_t number) -> int16_t {
    if (lines.size() < number) return 0;
    return korvane::to_int16_or(korvane::leading_number(lines[number - 1]), 0);
  };
  values.rate_code = line_value(11);
  values.channels = line_value(113);
  values.interval = abem_interval(values.rate_code, previous_interval);
  if (values.channels >= 1 && file_length >= kAbemHeaderBytes) {
    const double ns = static_cast<double>(file_length - kAbemHeaderBytes) / values.channels / 2.0;
    values.ns = korvane::to_int32(ns);
  }
  return values;
}

namespace {

void decode_int16(std::span<const uint8_t> bytes, std::span<float> out) {
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<float>(korvane::load_le_i16(bytes.data() + 2 * i));
}

}  // namespace

korvane::Status decode_abem_record(std::span<const uint8_t> file, int32_t channels, int32_t ns,
                                   std::span<float> out) {
  if (channels < 1 || ns < 1 ||
      out.size() != static_cast<size_t>(channels) * static_cast<size_t>(ns))
    return korvane::fail(korvane::ErrorCode::kInvalidArgument, "channels or samples");
  const uint64_t needed = kAbemHeaderBytes + 2 * static_cast<uint64_t>(out.size());
  if (file.size() < needed)
    return korvane::fail(korvane::ErrorCode::kTruncated, "record too short");
  decode_int16(file.subspan(kAbemHeaderBytes, needed - kAbemHeaderBytes), out);
  return {};
}

uint64_t abem_record_bytes(int32_t channels, int32_t ns) {
  return kAbemHeaderBytes + 2 * static_cast<uint64_t>(channels) * static_cast<uint64_t>(ns);
}

RecordReader abem_record_reader(int32_t channels, int32_t ns) {
  auto buffer = std::make_shared<std::vector<uint8_t>>();
  return [channels, ns, buffer](const std::filesystem::path& path, int,
                                RecordSamples& out) -> std::optional<ImportFailure> {
    auto file = korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
    if (!file) return import_failure(file.error(), path.string());
    auto length = korvane::file_length(file->fd());
    if (!length) return import_failure(length.error(), path.string());
    const uint64_t bytes = 2 * static_cast<uint64_t>(channels) * static_cast<uint64_t>(ns);
    if (*length < kAbemHeaderBytes + bytes)
      return ImportFailure{ImportError::kFileTooShort, path.string(),
                           "shorter than " + korvane::plain_text(static_cast<double>(channels)) +
                               " channels of " + korvane::plain_text(static_cast<double>(ns)) +
                               " samples"};
    buffer->resize(static_cast<size_t>(bytes));
    if (auto status = korvane::pread_all(file->fd(), *buffer, kAbemHeaderBytes); !status)
      return import_failure(status.error(), path.string());
    decode_int16(*buffer, out.samples);
    return std::nullopt;
  };
}

}  // namespace conversion
