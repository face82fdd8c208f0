#include "kv16/suheader/word_change.h"

#include <algorithm>

#include "shared/numbers.h"
#include "shared/su_header_words.h"

namespace suheader {

using korvane::Error;
using korvane::ErrorCode;
using korvane::Result;

std::vector<double> data_values(std::string_view text) {
  std::vector<double> values;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end;
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
    size_t from = 0;
    while (true) {
      const size_t comma = line.find(',', from);
      values.push_back(korvane::leading_number(line.substr(from, comma - from)));
      if (comma == std::string_view::npos) break;
      from = comma + 1;
    }
  }
  return values;
}

namespace {

bool shot_mode(WordChangeMode mode) {
  return mode == WordChangeMode::kShot || mode == WordChangeMode::kReceiver ||
         mode == WordChangeMode::kChannel;
}

constexpr int64_t kProgressStep = 4096;

}  // namespace

Result<WordChangeReport> change_word(korvane::SuFile& file, const WordChangeRequest& request,
                                     const korvane::ProgressCallback& progress) {
  if (korvane::header_word(request.word) == nullptr) {
    return korvane::Failure{Error{ErrorCode::kInvalidArgument,
                                  "no header word " + std::to_string(request.word)}};
  }
  if (shot_mode(request.mode) && request.traces_per_shot < 1) {
    return korvane::Failure{Error{ErrorCode::kInvalidArgument,
                                  "the number of traces a shot must be at least 1"}};
  }
  WordChangeReport report;
  const int64_t first = std::max<int64_t>(request.first, 1);
  const int64_t last = std::min(request.last, file.trace_count());
  const int64_t total = std::max<int64_t>(last - first + 1, 0);
  const int64_t data_count = static_cast<int64_t>(request.data.size());

  // The value of trace t (j: its place in its shot, k: the shot's data index,
  // n: the trace's place in the range); no value when the data has none.
  auto new_value = [&](int64_t t, int64_t j, int64_t k, int64_t n,
                       double present) -> std::optional<double> {
    switch (request.mode) {
      case WordChangeMode::kMultiply: return present * request.factor;
      case WordChangeMode::kConstant: return request.value;
      case WordChangeMode::kIncremental: return request.start + static_cast<double>(t) - 1;
      case WordChangeMode::kFile: return n <= data_count ? std::optional(request.data[n - 1]) : std::nullopt;
      case WordChangeMode::kShot:
        return k >= 1 && k <= data_count ? std::optional(request.data[k - 1]) : std::nullopt;
      case WordChangeMode::kReceiver:
        return k + j >= 1 && k + j <= data_count ? std::optional(request.data[k + j - 1])
                                                 : std::nullopt;
      case WordChangeMode::kChannel: return static_cast<double>(j + 1);
      case WordChangeMode::kNone: break;
    }
    return std::nullopt;
  };

  if (request.mode == WordChangeMode::kNone) return report;
  const int64_t p = shot_mode(request.mode) ? request.traces_per_shot : 1;
  for (int64_t t = first, n = 1; t <= last; ++t, ++n) {
    // Shots start at first, first + P ...; k is the data index of the shot.
    const int64_t shot = (t - first) / p;
    const int64_t j = (t - first) % p;
    const int64_t k = request.mode == WordChangeMode::kReceiver ? request.step * (shot + 1)
                                                                : 1 + request.step * shot;
    if (request.mode == WordChangeMode::kFile && n > data_count) break;
    double present = 0;
    if (request.mode == WordChangeMode::kMultiply) {
      auto read = file.read_word(t, request.word);
      if (!read) return korvane::Failure{read.error()};
      present = *read;
    }
    const std::optional<double> value = new_value(t, j, k, n, present);
    if (!value) {
      ++report.missing;
    } else {
      korvane::Status written = file.write_word(t, request.word, *value);
      if (written) {
        ++report.written;
      } else if (written.error().code == ErrorCode::kOutOfRange) {
        if (report.refused++ == 0) {
          report.first_refused_trace = t;
          report.first_refusal = written.error().detail;
        }
      } else {
        Error error = written.error();
        error.detail = "trace " + std::to_string(t) + ": " + error.detail;
        return korvane::Failure{error};
      }
    }
    if (progress && (n % kProgressStep == 0 || t == last) && !progress(n, total)) {
      return korvane::Failure{Error{ErrorCode::kCancelled, "stopped after trace " + std::to_string(t)}};
    }
  }
  return report;
}

}  // namespace suheader
