#include "conversion/importers/dt1_file.h"

#include <memory>
#include <vector>

#include "shared/numbers.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"

namespace conversion {

Dt1Header read_dt1_header(std::string text) {
  auto keyword = [&text](std::string_view name) { return header_keyword(text, name); };
  Dt1Header header;
  header.samples = keyword("NUMBER OF PTS/TRC  = ");
  header.time_zero = keyword("TIMEZERO AT POINT  = ");
  header.traces = keyword("NUMBER OF TRACES   = ");
  header.window = keyword("TOTAL TIME WINDOW  = ");
  header.start_position = keyword("STARTING POSITION  = ");
  header.final_position = keyword("FINAL POSITION     = ");
  return header;
}

std::optional<double> dt1_interval(const Dt1Header& header) {
  if (!header.window || !header.samples || *header.samples == 0) return std::nullopt;
  return *header.window / *header.samples;
}

std::optional<double> dt1_spacing(const Dt1Header& header) {
  if (!header.start_position || !header.final_position || !header.traces || *header.traces == 0)
    return std::nullopt;
  return korvane::nearest(100.0 * (*header.final_position - *header.start_position) /
                          *header.traces) /
         100.0;
}

uint64_t dt1_sample_offset(int64_t trace, int32_t ns) {
  return static_cast<uint64_t>(trace - 1) * (kDt1TraceHeaderBytes + 2 * static_cast<uint64_t>(ns)) +
         kDt1TraceHeaderBytes;
}

namespace {

void decode(const uint8_t* samples, int32_t removed, std::span<float> out) {
  for (size_t m = 0; m < out.size(); ++m)
    out[m] =
        static_cast<float>(korvane::load_le_i16(samples + 2 * (m + static_cast<size_t>(removed))));
}

}  // namespace

korvane::Status decode_dt1_trace(std::span<const uint8_t> file, int64_t trace, int32_t ns,
                                 int32_t removed, std::span<float> out) {
  if (trace < 1 || ns < 1 || removed < 0 || removed >= ns ||
      out.size() != static_cast<size_t>(ns - removed))
    return korvane::fail(korvane::ErrorCode::kInvalidArgument, "trace, samples or time zero");
  const uint64_t offset = dt1_sample_offset(trace, ns);
  if (offset > file.size() || file.size() - offset < 2 * static_cast<uint64_t>(ns))
    return korvane::fail(korvane::ErrorCode::kTruncated, "trace past the end");
  decode(file.data() + offset, removed, out);
  return {};
}

ImportJob radar_line_job(ImportJob job, uint64_t trace_header_bytes, int64_t traces, int32_t ns) {
  if (traces < 1 || ns < 1) return job;
  job.record_bytes =
      static_cast<uint64_t>(traces) * (trace_header_bytes + 2 * static_cast<uint64_t>(ns));
  job.short_record_reason = "shorter than " + korvane::plain_text(static_cast<double>(traces)) +
                            " traces of " + korvane::plain_text(ns) + " samples";
  return job;
}

RecordReader dt1_trace_reader(int64_t traces, int32_t ns, int32_t removed) {
  return radar_trace_reader(kDt1TraceHeaderBytes, traces, ns, removed);
}

RecordReader radar_trace_reader(uint64_t trace_header_bytes, int64_t traces, int32_t ns,
                                int32_t removed) {
  struct Open {
    korvane::FileHandle file;
    std::vector<uint8_t> buffer;
  };
  auto open = std::make_shared<Open>();
  const uint64_t stride = trace_header_bytes + 2 * static_cast<uint64_t>(ns);
  return [open, traces, ns, removed, stride, trace_header_bytes](
             const std::filesystem::path& path, int record,
             RecordSamples& out) -> std::optional<ImportFailure> {
    if (open->file.fd() < 0) {
      auto file = korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
      if (!file) return import_failure(file.error(), path.string());
      auto length = korvane::file_length(file->fd());
      if (!length) return import_failure(length.error(), path.string());
      const uint64_t needed = static_cast<uint64_t>(traces) * stride;
      if (*length < needed)
        return ImportFailure{ImportError::kFileTooShort, path.string(),
                             "shorter than " + korvane::plain_text(static_cast<double>(traces)) +
                                 " traces of " + korvane::plain_text(ns) + " samples"};
      open->file = std::move(*file);
      open->buffer.resize(2 * static_cast<size_t>(ns));
    }
    if (auto status =
            korvane::pread_all(open->file.fd(), open->buffer,
                               static_cast<uint64_t>(record - 1) * stride + trace_header_bytes);
        !status)
      return import_failure(status.error(), path.string());
    decode(open->buffer.data(), removed, out.samples);
    return std::nullopt;
  };
}

}  // namespace conversion
