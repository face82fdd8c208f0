#include "conversion/importers/importer_common.h"

#include <bit>
#include <cerrno>
#include <cstring>

#include "conversion/hub/hub_helpers.h"
#include "shared/atomic_file.h"
#include "shared/numbers.h"
#include "shared/text_util.h"

namespace conversion {

namespace fs = std::filesystem;
using korvane::ErrorCode;

std::string import_error_report(const ImportFailure& failure, std::string_view crlf) {
  std::string text = "File conversion error N° ";
  text += korvane::number_text(static_cast<double>(static_cast<int>(failure.number)));
  text += crlf;
  text += failure.file;
  if (!failure.file.empty() && !failure.reason.empty()) text += ": ";
  text += failure.reason;
  return text;
}

namespace {

bool mentions(const std::string& detail, int errno_value) {
  return detail.find(std::strerror(errno_value)) != std::string::npos;
}

// The detail of a korvane error without the path it begins with.
std::string reason_of(const korvane::Error& error, const std::string& file) {
  std::string detail = error.detail;
  if (!file.empty() && detail.starts_with(file)) {
    detail.erase(0, file.size());
    if (detail.starts_with(": ")) detail.erase(0, 2);
  }
  return detail;
}

}  // namespace

ImportFailure import_failure(const korvane::Error& error, std::string file) {
  ImportFailure failure{ImportError::kInputOutput, file, reason_of(error, file)};
  switch (error.code) {
    case ErrorCode::kNotFound:
      failure.number = ImportError::kFileNotFound;
      if (failure.reason.empty() || failure.reason == file) failure.reason = "no such file";
      break;
    case ErrorCode::kOpenFailed:
      failure.number = ImportError::kPermission;
      break;
    case ErrorCode::kTruncated:
      failure.number = ImportError::kFileTooShort;
      break;
    case ErrorCode::kOutOfRange:
      failure.number = ImportError::kOverflow;
      break;
    case ErrorCode::kInvalidArgument:
      failure.number = ImportError::kBadFileName;
      break;
    case ErrorCode::kWriteFailed:
      failure.number = (mentions(error.detail, ENOSPC) || mentions(error.detail, EFBIG) ||
                        mentions(error.detail, EDQUOT))
                           ? ImportError::kDiskFull
                           : ImportError::kInputOutput;
      break;
    default:
      break;
  }
  if (failure.reason.empty()) failure.reason = "cannot be read or written";
  return failure;
}

korvane::TraceHeader importer_trace_header(const ImporterStyle& style, const ImporterTrace& trace) {
  korvane::TraceHeader header;
  uint8_t* b = header.bytes().data();
  korvane::store_le_i32(
      b + 8, trace.words.fldr ? *trace.words.fldr : (style.one_record ? 1 : trace.record));
  korvane::store_le_i32(b + 12, style.one_record ? trace.trace : trace.channel);
  korvane::store_le_i32(b + 20, style.one_record ? trace.trace : 0);
  korvane::store_le_i16(b + 28, 1);
  korvane::store_le_i16(b + 30, style.nvs);
  korvane::store_le_i16(b + 32, style.nhs);
  korvane::store_le_i16(b + 34, style.duse);
  korvane::store_le_i32(b + 72, trace.words.sx);
  korvane::store_le_i32(b + 76, trace.words.sy);
  korvane::store_le_i16(b + 108, trace.words.delrt);
  korvane::store_le_i16(b + 144, trace.words.nofilf);
  korvane::store_le_i16(b + 148, trace.words.lcf);
  korvane::store_le_i16(b + 150, trace.words.hcf);
  korvane::store_le_i16(b + korvane::kNsOffset,
                        static_cast<int16_t>(static_cast<uint16_t>(trace.ns & 0xFFFF)));
  korvane::store_le_i16(b + korvane::kDtOffset, trace.dt);
  korvane::store_le_i16(b + 156, trace.time.year);
  korvane::store_le_i16(b + 158, trace.time.day);
  korvane::store_le_i16(b + 160, trace.time.hour);
  korvane::store_le_i16(b + 162, trace.time.minute);
  return header;
}

uint64_t trace_offset(int64_t trace, int32_t ns) {
  return static_cast<uint64_t>(trace - 1) *
         (korvane::kTraceHeaderBytes + 4 * static_cast<uint64_t>(ns));
}

RecordCount limit_records(int requested) {
  if (requested > kMaxRecords) return {kMaxRecords, true};
  return {requested, false};
}

namespace {

// Trace bytes gathered into blocks of about 1 MiB before they are written.
class TraceBlockWriter {
 public:
  explicit TraceBlockWriter(korvane::OutputFile& file) : file_(file) {
    block_.reserve(korvane::kBlockBytes + 64 * 1024);
  }

  korvane::Status put(const korvane::TraceHeader& header, std::span<const float> samples) {
    auto bytes = header.bytes();
    block_.insert(block_.end(), bytes.begin(), bytes.end());
    const size_t at = block_.size();
    block_.resize(at + 4 * samples.size());
    uint8_t* p = block_.data() + at;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(p, samples.data(), 4 * samples.size());
    } else {
      for (float s : samples) {
        korvane::store_le_f32(p, s);
        p += 4;
      }
    }
    if (block_.size() >= korvane::kBlockBytes) return flush();
    return {};
  }

  korvane::Status flush() {
    if (block_.empty()) return {};
    auto status = file_.write(block_);
    block_.clear();
    return status;
  }

 private:
  korvane::OutputFile& file_;
  std::vector<uint8_t> block_;
};

ImportFailure job_failure(std::string reason) {
  return ImportFailure{ImportError::kOutOfRange, {}, std::move(reason)};
}

// The record file against the bytes its counts need, before any room is
// made for its samples.
std::optional<ImportFailure> check_record_length(const ImportJob& job, const fs::path& file) {
  if (job.record_bytes == 0) return std::nullopt;
  const korvane::Result<uint64_t> length = length_of_file(file);
  if (!length) return import_failure(length.error(), file.string());
  if (*length >= job.record_bytes) return std::nullopt;
  if (!job.short_record_reason.empty()) {
    return ImportFailure{ImportError::kFileTooShort, file.string(), job.short_record_reason};
  }
  return ImportFailure{
      ImportError::kFileTooShort, file.string(),
      korvane::plain_text(static_cast<double>(*length)) + " bytes, shorter than the " +
          korvane::plain_text(static_cast<double>(job.record_bytes)) + " bytes at least of " +
          korvane::plain_text(static_cast<double>(job.channels)) +
          (job.channels == 1 ? " channel of " : " channels of ") +
          korvane::plain_text(static_cast<double>(job.ns)) + " samples"};
}

// The channels a record's samples are read for.
int32_t stored_channels(const ImportJob& job) {
  return job.stored_channels >= 1 && job.stored_channels <= job.channels ? job.stored_channels
                                                                         : job.channels;
}

}  // namespace

int64_t import_trace_count(const ImportJob& job) {
  const int64_t records = job.repeat != 0 ? job.repeat : static_cast<int64_t>(job.records.size());
  return records * job.channels;
}

std::optional<ImportFailure> check_import_job(const ImportJob& job) {
  if (job.channels < 1) return job_failure("the number of channels must be 1 or more");
  if (job.ns < 1) return job_failure("the number of samples must be 1 or more");
  if (job.ns > kMaxImportSamples)
    return ImportFailure{ImportError::kOverflow, {}, "more than 32767 samples per trace"};
  if (job.records.empty() || (job.repeat != 0 && (job.records.size() != 1 || job.repeat < 1)))
    return job_failure("no record to convert");
  if (korvane::trim(job.output.string()).empty())
    return ImportFailure{ImportError::kBadFileName, {}, "no output file"};
  for (const fs::path& record : job.records) {
    if (record.empty())
      return ImportFailure{ImportError::kBadFileName, {}, "an empty entry in the list"};
  }
  if (4 * static_cast<uint64_t>(job.channels) * static_cast<uint64_t>(job.ns) > kMaxRecordBytes)
    return job_failure("a record of more than 1 GiB of samples");
  return std::nullopt;
}

ImportOutcome run_import(const ImportJob& job, const RecordReader& reader,
                         const ImportProgress& progress) {
  ImportOutcome outcome;
  if (auto fault = check_import_job(job)) {
    outcome.failure = std::move(fault);
    return outcome;
  }
  auto output = korvane::OutputFile::create(job.output);
  if (!output) {
    outcome.failure = import_failure(output.error(), job.output.string());
    return outcome;
  }
  TraceBlockWriter writer(*output);
  const int64_t record_count =
      job.repeat != 0 ? job.repeat : static_cast<int64_t>(job.records.size());
  const int64_t total = import_trace_count(job);
  RecordSamples record;
  const size_t ns = static_cast<size_t>(job.ns);
  const int32_t stored = stored_channels(job);
  // The samples of the channels a file does not hold.
  const std::vector<float> zeros(stored < job.channels ? ns : 0, 0.0f);
  int64_t t = 0;
  for (int64_t r = 0; r < record_count; ++r) {
    const fs::path& record_file =
        job.repeat != 0 ? job.records.front() : job.records[static_cast<size_t>(r)];
    if (auto failure = check_record_length(job, record_file)) {
      outcome.failure = std::move(failure);
      return outcome;
    }
    record.samples.assign(static_cast<size_t>(stored) * ns, 0.0f);
    record.time = {};
    record.words = {};
    if (auto failure = reader(record_file, static_cast<int>(r + 1), record)) {
      outcome.failure = std::move(failure);
      return outcome;
    }
    for (int32_t c = 1; c <= job.channels; ++c) {
      ++t;
      const ImporterTrace trace{.record = static_cast<int32_t>(r + 1),
                                .channel = c,
                                .trace = static_cast<int32_t>(t),
                                .ns = job.ns,
                                .dt = job.dt,
                                .time = record.time,
                                .words = record.words};
      const std::span<const float> samples =
          c <= stored
              ? std::span<const float>(record.samples.data() + static_cast<size_t>(c - 1) * ns, ns)
              : std::span<const float>(zeros);
      korvane::TraceHeader header = importer_trace_header(job.style, trace);
      if (job.finish) job.finish(header, trace);
      if (auto status = writer.put(header, samples); !status) {
        outcome.failure = import_failure(status.error(), job.output.string());
        return outcome;
      }
      if (progress && !progress(t, total)) {
        outcome.failure = ImportFailure{ImportError::kInputOutput, {}, "cancelled"};
        return outcome;
      }
    }
  }
  if (auto status = writer.flush(); !status) {
    outcome.failure = import_failure(status.error(), job.output.string());
    return outcome;
  }
  if (auto status = output->commit(); !status) {
    outcome.failure = import_failure(status.error(), job.output.string());
    return outcome;
  }
  outcome.traces = t;
  return outcome;
}

std::vector<std::string_view> text_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) lines.push_back(korvane::next_line(text));
  return lines;
}

std::optional<double> header_keyword(std::string& text, std::string_view keyword) {
  double value = 0;
  if (Read_Keyword_Number(text, keyword, value) != KeywordResult::kFound) return std::nullopt;
  return value;
}

bool begins_with_number(std::string_view text) {
  size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && (korvane::is_blank(text[i]) || text[i] == '\n')) ++i;
  };
  skip();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    ++i;
    skip();
  }
  if (i < text.size() && text[i] == '.') ++i;
  return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

korvane::Result<std::string> read_file_start(const fs::path& path, uint64_t limit) {
  auto file = korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::Failure{file.error()};
  auto length = korvane::file_length(file->fd());
  if (!length) return korvane::Failure{length.error()};
  std::string bytes(static_cast<size_t>(std::min(*length, limit)), '\0');
  auto status = korvane::pread_all(
      file->fd(), std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()), 0);
  if (!status) return korvane::Failure{status.error()};
  return bytes;
}

korvane::Result<uint64_t> length_of_file(const fs::path& path) {
  auto file = korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::Failure{file.error()};
  return korvane::file_length(file->fd());
}

}  // namespace conversion

#include <algorithm>
#include <chrono>

namespace conversion {

RecordTime thirty_day_time(const std::tm& local) {
  return RecordTime{.year = static_cast<int16_t>((local.tm_year + 1900) % 100),
                    .day = static_cast<int16_t>(local.tm_mon * 30 + local.tm_mday),
                    .hour = static_cast<int16_t>(local.tm_hour),
                    .minute = static_cast<int16_t>(local.tm_min)};
}

RecordTime thirty_day_file_time(const std::filesystem::path& path) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(path, error);
  if (error) return {};
  const auto system = std::chrono::file_clock::to_sys(written);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return {};
  return thirty_day_time(local);
}

std::string default_output_name(std::string_view path) {
  std::string name(path.substr(0, path.size() >= 3 ? path.size() - 3 : 0));
  name += "SU";
  return name;
}

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The end of the run of digits from `from`.
size_t digits_end(std::string_view text, size_t from) {
  while (from < text.size() && is_digit(text[from])) ++from;
  return from;
}

}  // namespace

bool reading_order_less(std::string_view a, std::string_view b) {
  // The first difference in leading zeros, should the names tie otherwise.
  int zeros = 0;
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (is_digit(a[i]) && is_digit(b[j])) {
      const size_t a_end = digits_end(a, i);
      const size_t b_end = digits_end(b, j);
      size_t a_first = i;
      size_t b_first = j;
      while (a_first + 1 < a_end && a[a_first] == '0') ++a_first;
      while (b_first + 1 < b_end && b[b_first] == '0') ++b_first;
      const std::string_view a_number = a.substr(a_first, a_end - a_first);
      const std::string_view b_number = b.substr(b_first, b_end - b_first);
      if (a_number.size() != b_number.size()) return a_number.size() < b_number.size();
      if (a_number != b_number) return a_number < b_number;
      if (zeros == 0 && a_first - i != b_first - j) zeros = a_first - i < b_first - j ? -1 : 1;
      i = a_end;
      j = b_end;
      continue;
    }
    const auto x = static_cast<unsigned char>(korvane::ascii_lower(a[i]));
    const auto y = static_cast<unsigned char>(korvane::ascii_lower(b[j]));
    if (x != y) return x < y;
    ++i;
    ++j;
  }
  if (i < a.size() || j < b.size()) return j < b.size();
  if (zeros != 0) return zeros < 0;
  return a < b;
}

FileChoice choose_files(std::vector<std::string> paths) {
  FileChoice choice;
  std::erase_if(paths, [](const std::string& p) { return p.empty(); });
  if (paths.empty()) return choice;
  std::sort(paths.begin(), paths.end(),
            [](const std::string& a, const std::string& b) { return reading_order_less(a, b); });
  choice.output = default_output_name(paths.front());
  choice.header_file = paths.size() >= 2 ? paths[1] : paths[0];
  choice.files = std::move(paths);
  return choice;
}

std::optional<ImportFailure> check_record_count(size_t listed, int count) {
  if (count < 1)
    return ImportFailure{ImportError::kOutOfRange, {}, "the number of files must be 1 or more"};
  if (static_cast<size_t>(count) > listed)
    return ImportFailure{ImportError::kOutOfRange,
                         {},
                         "the list holds only " + korvane::plain_text(static_cast<double>(listed)) +
                             " file" + (listed == 1 ? "" : "s")};
  return std::nullopt;
}

}  // namespace conversion
