#include "recordtools/fieldconv/conversion.h"

#include <optional>
#include <system_error>
#include <utility>

#include "recordtools/fieldconv/seg2_keywords.h"
#include "recordtools/seg2/seg2_file.h"
#include "shared/atomic_file.h"
#include "shared/file_tests.h"
#include "shared/su_file.h"
#include "shared/su_stream.h"

namespace fieldconv {

using korvane::ErrorCode;
using korvane::OutputFile;

namespace {

// State shared by the files of one conversion.
struct Run {
  korvane::SuStreamWriter& writer;
  const ConversionCallbacks& callbacks;
  int output_ns = 0;  // ns of the SU file's traces, 0 before the first
  std::vector<uint8_t> raw;
  std::vector<float> samples;
  int64_t traces_written = 0;

  void notice(const std::filesystem::path& path, FileProblem problem, std::string detail) const {
    if (callbacks.notice) callbacks.notice(FileNotice{path, problem, std::move(detail)});
  }
};

// What converting one file led to.
struct FileResult {
  bool complete = false;               // every trace read and written
  std::optional<korvane::Error> stop;  // the conversion must stop
  Outcome stop_outcome = Outcome::kComplete;
};

FileResult convert_file(const std::filesystem::path& path, Run& run) {
  FileResult result;
  auto file = seg2::Seg2File::open(path);
  if (!file) {
    const korvane::Error& error = file.error();
    if (error.code == ErrorCode::kBadFormat) {
      run.notice(path, FileProblem::kNotSeg2, error.detail);
    } else if (error.code == ErrorCode::kTruncated) {
      run.notice(path, FileProblem::kBadTrace, error.detail);
    } else {
      run.notice(path, FileProblem::kOpenFailed, error.detail);
    }
    return result;
  }

  const int traces = file->trace_count();
  if (traces == 0) {
    run.notice(path, FileProblem::kNoTraces,
               std::to_string(file->descriptor().trace_count) + " traces declared");
    return result;
  }
  korvane::TraceHeader header = preset_trace_header();
  apply_file_keywords(file->descriptor().strings, header);
  bool cut = false;
  for (int k = 1; k <= traces; ++k) {
    auto trace = file->read_trace_descriptor(k);
    if (!trace) {
      run.notice(path, FileProblem::kBadTrace, trace.error().detail);
      return result;
    }
    if (auto applied = apply_trace_keywords(trace->strings, header); !applied) {
      result.stop = applied.error();
      result.stop_outcome = Outcome::kIntervalRange;
      return result;
    }
    if (trace->samples == 0) {
      run.notice(path, FileProblem::kBadTrace,
                 path.string() + ": trace " + std::to_string(k) + " has no samples");
      return result;
    }
    if (trace->samples > kMaxSamples) {
      trace->samples = kMaxSamples;
      cut = true;
    }
    const int ns = static_cast<int>(trace->samples);
    if (run.output_ns != 0 && ns != run.output_ns) {
      run.notice(path, FileProblem::kOtherNs,
                 path.string() + ": trace " + std::to_string(k) + " has " + std::to_string(ns) +
                     " samples, the SU file " + std::to_string(run.output_ns));
      return result;
    }
    korvane::store_le_i16(header.bytes().data() + korvane::kNsOffset, static_cast<int16_t>(ns));
    if (auto read = file->read_samples(*trace, run.raw, run.samples); !read) {
      run.notice(path, FileProblem::kBadTrace, read.error().detail);
      return result;
    }
    if (auto written = run.writer.write(header, run.samples); !written) {
      result.stop = written.error();
      result.stop_outcome = Outcome::kOutputFailed;
      return result;
    }
    run.output_ns = ns;
    ++run.traces_written;
  }
  if (cut) {
    run.notice(path, FileProblem::kSamplesCut, std::to_string(kMaxSamples));
  }
  // A file cut short keeps the samples the SU file lacks: never "complete".
  result.complete = !cut;
  return result;
}

}  // namespace

ConversionReport convert_seg2_files(const std::vector<std::filesystem::path>& inputs,
                                    const std::filesystem::path& output,
                                    const ConversionOptions& options,
                                    const ConversionCallbacks& callbacks) {
  ConversionReport report;
  auto out = OutputFile::create(output);
  if (!out) {
    report.outcome = Outcome::kOutputFailed;
    report.error = out.error();
    return report;
  }
  std::vector<std::filesystem::path> converted;
  {
    korvane::SuStreamWriter writer(out->fd());
    Run run{.writer = writer, .callbacks = callbacks, .raw = {}, .samples = {}};
    const int total = static_cast<int>(inputs.size());
    for (int i = 0; i < total; ++i) {
      const FileResult result = convert_file(inputs[static_cast<size_t>(i)], run);
      if (result.complete) converted.push_back(inputs[static_cast<size_t>(i)]);
      if (result.stop) {
        report.outcome = result.stop_outcome;
        report.error = *result.stop;
        break;
      }
      if (callbacks.progress && !callbacks.progress(i + 1, total)) {
        report.outcome = Outcome::kCancelled;
        report.error = korvane::Error{ErrorCode::kCancelled, {}};
        break;
      }
    }
    report.traces_written = run.traces_written;
    if (report.outcome == Outcome::kComplete && run.traces_written == 0) {
      // The temporary file goes with `out`; the old SU file stays.
      report.outcome = Outcome::kNoTrace;
      report.error = korvane::Error{ErrorCode::kNotFound, output.string()};
      return report;
    }
    if (report.outcome == Outcome::kOutputFailed) {
      report.error = out->with_output(report.error).error;
      report.traces_written = 0;
      return report;
    }
    if (auto flushed = writer.flush(); !flushed) {
      report.outcome = Outcome::kOutputFailed;
      report.error = out->with_output(flushed.error()).error;
      report.traces_written = 0;
      return report;
    }
  }
  if (auto committed = out->commit(); !committed) {
    report.outcome = Outcome::kOutputFailed;
    report.error = committed.error();
    report.traces_written = 0;
    return report;
  }
  if (!options.kill_seg2_files) return report;
  for (const auto& path : converted) {
    // A list that names the output itself must not erase what was just written.
    if (korvane::same_file(path, output)) continue;
    std::error_code error;
    if (std::filesystem::remove(path, error) && !error) {
      report.erased.push_back(path);
    } else {
      if (callbacks.notice) {
        callbacks.notice(FileNotice{path, FileProblem::kDeleteFailed,
                                    error ? error.message() : std::string("not found")});
      }
    }
  }
  return report;
}

}  // namespace fieldconv
