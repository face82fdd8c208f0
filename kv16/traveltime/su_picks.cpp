#include "kv16/traveltime/su_picks.h"

#include <cstdint>

#include "shared/fbp.h"
#include "shared/numbers.h"
#include "shared/su_file.h"

namespace kv16 {

namespace {

using korvane::ErrorCode;
using korvane::fail;

// The record, opened, with at least NS x NG whole traces.
korvane::Result<korvane::SuFile> open_record(const std::string& su_path, int nb_shots,
                                             int nb_geophones, korvane::FileAccess access) {
  if (su_path.empty()) return fail(ErrorCode::kNotFound, "no SU file in the project");
  auto file = korvane::SuFile::open(su_path, access);
  if (!file) return file;
  const int64_t needed = static_cast<int64_t>(nb_shots) * nb_geophones;
  if (file->trace_count() < needed) {
    return fail(ErrorCode::kTruncated, su_path + ": " + std::to_string(file->trace_count()) +
                                           " traces, " + std::to_string(needed) +
                                           " needed for the grid");
  }
  return file;
}

}  // namespace

korvane::Status Grid_2_SU(const std::string& su_path, int nb_shots, int nb_geophones,
                          const std::function<std::string(int, int)>& cell_text) {
  if (nb_shots < 0 || nb_geophones < 0) return fail(ErrorCode::kInvalidArgument, "grid size");
  std::vector<int16_t> words;
  words.reserve(static_cast<size_t>(nb_shots) * static_cast<size_t>(nb_geophones));
  for (int j = 1; j <= nb_shots; ++j) {
    for (int i = 1; i <= nb_geophones; ++i) {
      const std::string text = cell_text(i, j);
      const auto word = korvane::fbp_from_ms(korvane::leading_number(text));
      if (!word) {
        return fail(ErrorCode::kOutOfRange, "shot " + std::to_string(j) + ", receiver " +
                                                std::to_string(i) + ": \"" + text +
                                                "\" is beyond 3276.7 ms");
      }
      words.push_back(*word);
    }
  }
  auto file = open_record(su_path, nb_shots, nb_geophones, korvane::FileAccess::kReadWrite);
  if (!file) return korvane::Failure{file.error()};
  for (size_t k = 0; k < words.size(); ++k) {
    auto written = file->write_word(static_cast<int64_t>(k) + 1, korvane::kWordFbp, words[k]);
    if (!written) return written;
  }
  return {};
}

korvane::Result<std::vector<std::string>> Load_FBP(const std::string& su_path, int nb_shots,
                                                   int nb_geophones) {
  if (nb_shots < 0 || nb_geophones < 0) return fail(ErrorCode::kInvalidArgument, "grid size");
  auto file = open_record(su_path, nb_shots, nb_geophones, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::Failure{file.error()};
  std::vector<std::string> texts;
  const int64_t count = static_cast<int64_t>(nb_shots) * nb_geophones;
  texts.reserve(static_cast<size_t>(count));
  if (count == 0) return texts;
  auto read = file->read_traces(1, count, [&](const korvane::TraceView& trace) {
    texts.push_back(korvane::plain_text(korvane::fbp_to_ms(trace.header.fbp())));
    return korvane::Visit::kContinue;
  });
  if (!read) return korvane::Failure{read.error()};
  return texts;
}

std::string su_failure_text(const korvane::Error& error) {
  switch (error.code) {
    case ErrorCode::kNotFound:
      return "The SU file was not found: " + error.detail;
    case ErrorCode::kTruncated:
      return "The SU file is too short: " + error.detail;
    case ErrorCode::kOutOfRange:
      return "A pick cannot be stored in the SU header: " + error.detail;
    case ErrorCode::kCancelled:
      return "Cancelled; the SU file is unchanged.";
    default:
      return "The SU file could not be changed: " + error.detail;
  }
}

}  // namespace kv16
