#include "kv16/suheader/su_file_utility.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "shared/numbers.h"
#include "shared/su_header_words.h"

namespace suheader {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;

int16_t le16(const uint8_t* p) {
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}
int32_t le32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) |
                              (static_cast<uint32_t>(p[3]) << 24));
}

constexpr uint64_t kTracfOffset = 12;

// A whole number of at least 1 that the text begins with.
std::optional<int64_t> whole_at_least_one(std::string_view text) {
  const double value = korvane::leading_number(text);
  if (!(value >= 1) || value != std::floor(value) || value > 2147483647.0) return std::nullopt;
  return static_cast<int64_t>(value);
}

korvane::Failure refuse(std::string sentence) {
  return korvane::fail(ErrorCode::kInvalidArgument, std::move(sentence));
}

bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

}  // namespace

korvane::Result<SuFileScan> scan_su_file(const fs::path& path,
                                         const korvane::ProgressCallback& progress) {
  auto file = korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::Failure{file.error()};
  auto length = korvane::file_length(file->fd());
  if (!length) return korvane::Failure{length.error()};
  if (*length < korvane::kTraceHeaderBytes) return korvane::fail(ErrorCode::kTruncated, path.string());
  uint8_t first[4];
  if (auto read = korvane::pread_all(file->fd(), first, korvane::kNsOffset); !read) {
    return korvane::Failure{read.error()};
  }
  // ns is an unsigned word: a Seismic Unix trace of 40000 samples is refused
  // by its count, not taken for a negative one.
  const int ns = korvane::load_le_u16(first);
  if (ns < 1) return korvane::fail(ErrorCode::kBadFormat, path.string());
  if (ns > korvane::kLargestFileNs)
    return korvane::fail(ErrorCode::kOutOfRange, std::to_string(ns));
  SuFileScan scan;
  scan.ns = static_cast<int16_t>(ns);
  scan.dt = le16(first + 2);
  const uint64_t trace_bytes = 240 + 4 * static_cast<uint64_t>(scan.ns);
  scan.trace_count = static_cast<int64_t>(
      korvane::nearest(static_cast<double>(*length) / static_cast<double>(trace_bytes)));

  // tracf (bytes 12-15) to dt (bytes 116-117): one read a trace.
  constexpr uint64_t kSpan = korvane::kDtOffset + 2 - kTracfOffset;
  uint8_t words[kSpan];
  for (int64_t k = 1; k <= scan.trace_count; ++k) {
    const uint64_t start = static_cast<uint64_t>(k - 1) * trace_bytes;
    const uint64_t first = start + kTracfOffset;
    if (first + 4 <= *length) {
      const uint64_t span = std::min<uint64_t>(kSpan, *length - first);
      if (auto read = korvane::pread_all(file->fd(), std::span(words, span), first); !read) {
        return korvane::Failure{read.error()};
      }
      const int32_t tracf = le32(words);
      if (tracf > scan.channels && tracf <= 32767) scan.channels = static_cast<int16_t>(tracf);
      if (k > 1 && span == kSpan) {
        const uint8_t* ns_dt = words + (korvane::kNsOffset - kTracfOffset);
        if (le16(ns_dt) != scan.ns) scan.ns_differs = true;
        if (le16(ns_dt + 2) != scan.dt) scan.dt_differs = true;
      }
    }
    if (progress && k % 4096 == 0 && !progress(k, scan.trace_count)) {
      return korvane::fail(ErrorCode::kCancelled);
    }
  }
  return scan;
}

std::optional<double> records(const SuFileScan& scan) {
  if (scan.channels <= 0) return std::nullopt;
  return static_cast<double>(scan.trace_count) / scan.channels;
}

double recording_time_ms(int16_t dt, int16_t ns) {
  return static_cast<double>(dt) / 1000.0 * ns;
}

std::string new_recording_time(std::string_view new_rate, std::string_view new_samples) {
  const double a = korvane::to_int16_or(korvane::leading_number(new_rate), 0);
  const double b = korvane::to_int16_or(korvane::leading_number(new_samples), 0);
  return korvane::plain_text(a / 1000.0 * b);
}

fs::path default_output_name(const fs::path& input) {
  fs::path name = input.filename();
  std::string stem = name.string();
  const auto dot = stem.rfind('.');
  if (dot != std::string::npos && dot > 0) stem.resize(dot);
  return input.parent_path() / (stem + "_new.su");
}

std::string decimal_text(double value) {
  char buffer[400];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                          std::chars_format::fixed);
  if (error != std::errc()) return korvane::plain_text(value);
  std::string text(buffer, end);
  if (text.starts_with("0.")) text.erase(0, 1);
  else if (text.starts_with("-0.")) text.erase(1, 1);
  return text;
}

korvane::Result<UtilityRun> utility_run(const UtilityRequest& request, int64_t input_traces) {
  if (request.tab == UtilityTab::kFileInfo) return refuse("Choose the tab of the change to make.");
  if (request.output.empty()) return refuse("Choose the output file.");
  if (same_file(request.input, request.output)) {
    return refuse("The output file must not be the input file.");
  }
  UtilityRun run;
  run.pipeline.inputs = {request.input};
  run.pipeline.output = request.output;
  run.expected.traces = input_traces;
  switch (request.tab) {
    case UtilityTab::kTime: {
      const double seconds = korvane::leading_number(request.time_to_set) / 1000.0;
      if (!(seconds > 0) || !std::isfinite(seconds)) {
        return refuse("The time to set must be above 0 ms.");
      }
      run.pipeline.tools = {{"suwind", {"tmin=0", "tmax=" + decimal_text(seconds)}}};
      break;
    }
    case UtilityTab::kSampleRate: {
      std::string samples = request.new_samples;
      std::erase(samples, ' ');
      int value = 0;
      const auto [end, error] =
          std::from_chars(samples.data(), samples.data() + samples.size(), value);
      if (samples.empty() || error != std::errc() || end != samples.data() + samples.size() ||
          value < 1 || value > 32767) {
        return refuse("The number of samples must be a whole number from 1 to 32767.");
      }
      const double seconds = korvane::leading_number(request.new_rate) / 1e6;
      if (!(seconds > 0) || !std::isfinite(seconds)) {
        return refuse("The new sample rate must be above 0 microseconds.");
      }
      run.pipeline.tools = {
          {"suresamp", {"nt=" + std::to_string(value), "dt=" + decimal_text(seconds)}}};
      break;
    }
    case UtilityTab::kChannels: {
      const auto first = whole_at_least_one(request.first_channel);
      const auto last = whole_at_least_one(request.last_channel);
      if (!first || !last || *first > *last) {
        return refuse(
            "The first and last channels must be whole numbers of at least 1, the first not "
            "above the last.");
      }
      run.pipeline.tools = {{"suwind",
                             {"key=tracf", "min=" + std::to_string(*first),
                              "max=" + std::to_string(*last)}}};
      run.expected = {};
      break;
    }
    case UtilityTab::kFileInfo:
      break;
  }
  return run;
}

}  // namespace suheader
