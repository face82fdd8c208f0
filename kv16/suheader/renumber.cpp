#include "kv16/suheader/renumber.h"

#include <array>
#include <limits>
#include <utility>

namespace suheader {

using korvane::Error;
using korvane::ErrorCode;
using korvane::Result;
using korvane::SuFile;

namespace {

constexpr int kWordTracr = 2;
constexpr int64_t kProgressStep = 4096;

bool fits_int32(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() &&
         value <= std::numeric_limits<int32_t>::max();
}

}  // namespace

Result<SuFile> open_for_header_writes(const std::filesystem::path& path) {
  auto file = SuFile::open(path, korvane::FileAccess::kReadWrite);
  if (!file) return korvane::Failure{file.error()};
  if (file->dt() <= 0) {
    return korvane::Failure{Error{ErrorCode::kBadFormat, "trace 1 gives a sample interval of " +
                                            std::to_string(file->dt()) + " (no SU file)"}};
  }
  if (file->trace_count() < 1) {
    return korvane::Failure{Error{ErrorCode::kTruncated, "the file holds no whole trace"}};
  }
  return std::move(*file);
}

std::string partial_trace_warning(const SuFile& file) {
  if (file.partial_trace_bytes() <= 0) return {};
  return file.path().string() + " is not a whole number of traces: its last " +
         std::to_string(file.partial_trace_bytes()) + " bytes are left as they are";
}

RecordNumbers record_numbers(int64_t trace, int channels, int32_t first_record) {
  const int64_t c = channels < 1 ? 1 : channels;
  return {trace, (trace - 1) % c + 1, first_record + (trace - 1) / c};
}

Result<int64_t> renumber(SuFile& file, const RenumberRequest& request,
                         const korvane::ProgressCallback& progress) {
  const int64_t count = file.trace_count();
  const bool needs_channels =
      request.kind == Renumbering::kChannels || request.kind == Renumbering::kRecordsAndChannels;
  if (needs_channels && request.channels < 1) {
    return korvane::Failure{Error{ErrorCode::kInvalidArgument, "the number of channels per record must be at least 1"}};
  }
  // The numbers grow with the trace: the last trace's decide whether they fit.
  int64_t last_record = 0;
  if (count > 0 && request.kind == Renumbering::kFieldRecords) {
    last_record = request.channels < 1
                      ? request.first_record
                      : record_numbers(count, request.channels, request.first_record).fldr;
  } else if (count > 0 && request.kind == Renumbering::kRecordsAndChannels) {
    last_record = record_numbers(count, request.channels, request.first_record).fldr;
  }
  if (!fits_int32(count) || !fits_int32(last_record)) {
    return korvane::Failure{Error{ErrorCode::kOutOfRange,
                                  "the numbers of trace " + std::to_string(count) +
                                      " do not fit their words"}};
  }

  for (int64_t k = 1; k <= count; ++k) {
    std::array<std::pair<int, int64_t>, 3> words{};
    size_t n = 0;
    switch (request.kind) {
      case Renumbering::kTraces:
        words = {{{korvane::kWordTracl, k}, {kWordTracr, k}, {korvane::kWordTracf, k}}};
        n = 3;
        break;
      case Renumbering::kChannels: {
        const int64_t channel = record_numbers(k, request.channels, 0).tracf;
        words = {{{korvane::kWordTracl, channel},
                  {kWordTracr, channel},
                  {korvane::kWordTracf, channel}}};
        n = 3;
        break;
      }
      case Renumbering::kFieldRecords: {
        const int64_t record = request.channels < 1
                                   ? request.first_record
                                   : record_numbers(k, request.channels, request.first_record).fldr;
        words[0] = {korvane::kWordFldr, record};
        n = 1;
        break;
      }
      case Renumbering::kRecordsAndChannels: {
        const RecordNumbers numbers = record_numbers(k, request.channels, request.first_record);
        words = {{{korvane::kWordTracl, numbers.tracl},
                  {korvane::kWordTracf, numbers.tracf},
                  {korvane::kWordFldr, numbers.fldr}}};
        n = 3;
        break;
      }
    }
    for (size_t w = 0; w < n; ++w) {
      korvane::Status written =
          file.write_word(k, words[w].first, static_cast<double>(words[w].second));
      if (!written) {
        Error error = written.error();
        error.detail = "trace " + std::to_string(k) + ": " + error.detail;
        return korvane::Failure{error};
      }
    }
    if (progress && (k % kProgressStep == 0 || k == count) && !progress(k, count)) {
      return korvane::Failure{Error{ErrorCode::kCancelled, "stopped after trace " + std::to_string(k)}};
    }
  }
  return count;
}

}  // namespace suheader
