#include "conversion/importers/ambrogeo_file.h"

#include <algorithm>

#include "shared/file_read.h"
#include "shared/numbers.h"
#include "shared/text_util.h"

namespace conversion {

namespace {

// Characters `first` to `last` (from 1) of a line, as far as it goes.
std::string_view characters(std::string_view line, size_t first, size_t last) {
  if (line.size() < first) return {};
  return line.substr(first - 1, last - first + 1);
}

int16_t read_int16(std::string_view text) {
  return korvane::to_int16_or(korvane::leading_number(text), 0);
}

bool is_separator(char c) {
  return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

AmbrogeoHeader read_ambrogeo_header(std::string_view text) {
  AmbrogeoHeader header;
  const auto lines = text_lines(text);
  if (lines.size() >= 8) header.channels = std::string(lines[7]);
  if (lines.size() >= 9) header.samples = std::string(lines[8]);
  if (lines.size() >= 11) {
    const double samples = korvane::leading_number(lines[8]);
    if (samples != 0.0)
      header.interval = korvane::to_int16(korvane::leading_number(lines[10]) / samples * 1000.0);
  }
  return header;
}

int16_t day_of_year(int year, int month, int day) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int in_month = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  if (day > in_month) return 0;
  int total = day;
  for (int m = 1; m < month; ++m) total += kDays[m - 1] + (m == 2 && leap ? 1 : 0);
  return static_cast<int16_t>(total);
}

RecordTime ambrogeo_time(std::string_view line5, std::string_view line6) {
  RecordTime time;
  const std::string_view last4 = line5.size() >= 4 ? line5.substr(line5.size() - 4) : line5;
  time.year = korvane::to_int16_or(korvane::leading_number(last4) + 2000.0, 0);
  time.day = day_of_year(time.year, read_int16(characters(line5, 5, 6)),
                         read_int16(characters(line5, 2, 4)));
  time.hour = read_int16(characters(line6, 2, 3));
  time.minute = read_int16(characters(line6, 5, 6));
  return time;
}

korvane::Result<RecordTime> decode_ambrogeo_record(std::string_view text, int32_t channels,
                                                   int32_t ns, std::span<float> out) {
  using korvane::ErrorCode;
  if (channels < 1 || ns < 1 ||
      out.size() != static_cast<size_t>(channels) * static_cast<size_t>(ns))
    return korvane::fail(ErrorCode::kInvalidArgument, "channels or samples");
  // Lines 1 to 37 are the header; the numbers start after them.
  std::string_view rest = text;
  std::string_view line5;
  std::string_view line6;
  for (size_t line = 1; line < kAmbrogeoFirstSampleLine; ++line) {
    if (rest.empty())
      return korvane::fail(ErrorCode::kTruncated,
                           "no line " + korvane::plain_text(static_cast<double>(line)));
    const std::string_view got = korvane::next_line(rest);
    if (line == 5) line5 = got;
    if (line == 6) line6 = got;
  }
  const RecordTime time = ambrogeo_time(line5, line6);
  size_t i = 0;
  const size_t kept = static_cast<size_t>(std::min(channels, kAmbrogeoChannels));
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(kept * static_cast<size_t>(ns)), out.end(),
            0.0f);
  for (int32_t s = 0; s < ns; ++s) {
    for (size_t j = 0; j < static_cast<size_t>(kAmbrogeoChannels); ++j) {
      while (i < rest.size() && is_separator(rest[i])) ++i;
      if (i >= rest.size())
        return korvane::fail(ErrorCode::kTruncated,
                             "fewer numbers than " + korvane::plain_text(static_cast<double>(ns)) +
                                 " sample times of 24 channels");
      const size_t start = i;
      while (i < rest.size() && !is_separator(rest[i])) ++i;
      const std::string_view field = rest.substr(start, i - start);
      const auto value = korvane::to_int16(korvane::leading_number(field));
      if (!value)
        return korvane::fail(
            ErrorCode::kOutOfRange,
            "the number " + std::string(field.substr(0, 32)) + " is not a 16-bit value");
      if (j < kept) out[j * static_cast<size_t>(ns) + static_cast<size_t>(s)] = *value;
    }
  }
  return time;
}

uint64_t ambrogeo_record_bytes(int32_t ns) {
  const uint64_t numbers = static_cast<uint64_t>(kAmbrogeoChannels) * static_cast<uint64_t>(ns);
  return (kAmbrogeoFirstSampleLine - 1) + 2 * numbers - 1;
}

ImportJob ambrogeo_job(ImportJob job) {
  job.record_bytes = job.ns >= 1 ? ambrogeo_record_bytes(job.ns) : 0;
  job.stored_channels = std::min(job.channels, kAmbrogeoChannels);
  job.short_record_reason =
      "shorter than the " + korvane::plain_text(static_cast<double>(job.record_bytes)) +
      " bytes at least of " + korvane::plain_text(static_cast<double>(job.ns)) +
      " sample times of 24 numbers";
  return job;
}

RecordReader ambrogeo_record_reader(int32_t channels, int32_t ns) {
  const int32_t stored = std::min(channels, kAmbrogeoChannels);
  return [stored, ns](const std::filesystem::path& path, int,
                      RecordSamples& out) -> std::optional<ImportFailure> {
    auto text = korvane::read_whole_file(path);
    if (!text) return import_failure(text.error(), path.string());
    auto time = decode_ambrogeo_record(*text, stored, ns, out.samples);
    if (!time) return import_failure(time.error(), path.string());
    out.time = *time;
    return std::nullopt;
  };
}

}  // namespace conversion
