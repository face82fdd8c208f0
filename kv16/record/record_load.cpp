#include "kv16/record/record_load.h"

#include <algorithm>
#include <vector>

#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/su_header_words.h"
#include "shared/text_util.h"

namespace kv16 {

namespace {

using korvane::ErrorCode;

// tracf words from trace 1 on, fed to a ChannelCounter until it has decided.
korvane::Result<int> count_file_channels(const korvane::SuFile& file) {
  ChannelCounter counter;
  const korvane::Status status =
      file.read_traces(1, file.trace_count(), [&](const korvane::TraceView& trace) {
        return counter.feed(trace.header.tracf()) ? korvane::Visit::kContinue
                                                  : korvane::Visit::kStop;
      });
  if (!status) return korvane::Failure{status.error()};
  return counter.channels();
}

}  // namespace

bool ChannelCounter::feed(int32_t tracf) {
  if (done_) return false;
  ++traces_;
  if (traces_ == 1) first_ = tracf;
  if (tracf < greatest_) {
    // The second record has begun.
    done_ = true;
    return false;
  }
  greatest_ = std::max(greatest_, tracf);
  if (traces_ == 5 && tracf == first_ && greatest_ == first_) {
    // Five traces with one channel number: the channels are not numbered.
    greatest_ = 0;
    done_ = true;
    return false;
  }
  return true;
}

int count_channels(std::span<const int32_t> tracf) {
  ChannelCounter counter;
  for (const int32_t value : tracf) {
    if (!counter.feed(value)) break;
  }
  return counter.channels();
}

korvane::Status recount_channels(const korvane::SuFile& file, RecordGeometry& geometry) {
  const korvane::Result<int> channels = count_file_channels(file);
  if (!channels) return korvane::Failure{channels.error()};
  geometry.channels = *channels;
  geometry.nb_records =
      geometry.channels > 0 ? static_cast<int>(geometry.trace_count / geometry.channels) : 0;
  return {};
}

korvane::Result<RecordGeometry> read_record_geometry(const korvane::SuFile& file) {
  RecordGeometry geometry;
  geometry.ns = file.ns();
  geometry.dt_us = file.dt();
  if (geometry.ns <= 0) {
    return korvane::fail(ErrorCode::kBadFormat, "ns = " + std::to_string(geometry.ns));
  }
  if (geometry.dt_us <= 0) {
    return korvane::fail(ErrorCode::kBadFormat, "dt = " + std::to_string(geometry.dt_us));
  }
  geometry.trace_count = file.trace_count();
  geometry.partial_trace_bytes = file.partial_trace_bytes();
  if (geometry.trace_count < 1) return korvane::fail(ErrorCode::kTruncated, "no whole trace");

  const korvane::Result<korvane::TraceHeader> first = file.read_header(1);
  if (!first) return korvane::Failure{first.error()};
  geometry.fldr_1 = first->fldr();
  geometry.tracf_1 = first->tracf();
  if (geometry.trace_count >= 2) {
    const korvane::Result<korvane::TraceHeader> second = file.read_header(2);
    if (!second) return korvane::Failure{second.error()};
    geometry.tracf_2 = second->tracf();
  }
  const korvane::Status counted = recount_channels(file, geometry);
  if (!counted) return korvane::Failure{counted.error()};
  return geometry;
}

korvane::Result<RecordGeometry> read_record_geometry(const std::filesystem::path& path) {
  korvane::Result<korvane::SuFile> file =
      korvane::SuFile::open(path, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::Failure{file.error()};
  return read_record_geometry(*file);
}

bool is_numbered(const RecordGeometry& geometry) {
  return geometry.fldr_1 != 0 && geometry.tracf_1 != geometry.tracf_2 && geometry.tracf_1 <= 1;
}

bool recording_time_exceeds_half_second(int ns, int dt_us) {
  return static_cast<double>(ns) / 1000.0 * (static_cast<double>(dt_us) / 1000.0) > 0.5;
}

int proposed_channels(int64_t trace_count, int records) {
  if (records <= 0) return 0;
  return korvane::to_int32_or(static_cast<double>(trace_count) / records, 0);
}

korvane::Status number_records(korvane::SuFile& file, int channels) {
  if (channels <= 0) {
    return korvane::fail(ErrorCode::kInvalidArgument, "channels = " + std::to_string(channels));
  }
  const int64_t count = file.trace_count();
  for (int64_t k = 1; k <= count; ++k) {
    korvane::Result<korvane::TraceHeader> header = file.read_header(k);
    if (!header) return korvane::Failure{header.error()};
    const korvane::Status fldr =
        header->set(korvane::kWordFldr, static_cast<double>(1 + (k - 1) / channels));
    if (!fldr) return fldr;
    const korvane::Status tracf =
        header->set(korvane::kWordTracf, static_cast<double>(1 + (k - 1) % channels));
    if (!tracf) return tracf;
    const korvane::Status written = file.write_header(k, *header);
    if (!written) return written;
  }
  return {};
}

std::string project_file_for_record(std::string_view su_file) {
  std::filesystem::path path{std::string(su_file)};
  path.replace_extension(".KV5");
  return path.string();
}

std::string partial_trace_text(std::string_view path, const RecordGeometry& geometry) {
  return std::string(path) + " is not a whole number of traces: " +
         std::to_string(geometry.partial_trace_bytes) + " bytes after trace " +
         std::to_string(geometry.trace_count) + " are ignored";
}

std::string geometry_error_text(std::string_view path, const korvane::Error& error) {
  std::string text = std::string(path) + ": ";
  switch (error.code) {
    case ErrorCode::kBadFormat:
      text += "not a valid SU file (" + error.detail + ")";
      break;
    case ErrorCode::kTruncated:
      text += "the file is too short to hold one trace";
      break;
    case ErrorCode::kNotFound:
      text += "file not found";
      break;
    default:
      text += "cannot be read";
      if (!error.detail.empty()) text += " (" + error.detail + ")";
      break;
  }
  return text;
}

std::string unfiltered_record_for(std::string_view su_file) {
  constexpr std::string_view kFiltered = "_flt.su";
  if (su_file.size() < kFiltered.size() ||
      !korvane::same_nocase(su_file.substr(su_file.size() - kFiltered.size()), kFiltered)) {
    return {};
  }
  const std::string unfiltered =
      std::string(su_file.substr(0, su_file.size() - kFiltered.size())) + ".su";
  if (auto found = korvane::find_file_nocase(unfiltered)) return found->string();
  return {};
}

}  // namespace kv16
