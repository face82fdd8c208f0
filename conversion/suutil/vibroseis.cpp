#include "conversion/suutil/vibroseis.h"

#include <stdlib.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

#include "shared/numbers.h"
#include "shared/shell_script.h"
#include "shared/su_header_words.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;

// The longest trace the tools write.
constexpr double kMaxTraceSamples = 32767;

std::optional<double> whole_value(std::string_view text, double low, double high) {
  const std::optional<double> value = korvane::whole_text_number(text);
  if (!value || *value != std::floor(*value) || *value < low || *value > high) return std::nullopt;
  return value;
}

std::string plain_word(std::string_view word) {
  const bool plain = !word.empty() && word.find_first_not_of(
                                          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                          "0123456789_=.,/-") == std::string_view::npos;
  return plain ? std::string(word) : korvane::sh_quote(word);
}

}  // namespace

korvane::Result<UncorrelatedFile> read_uncorrelated(const fs::path& path) {
  auto file = korvane::SuFile::open(path, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::fail(file.error().code, file.error().detail);
  if (file->trace_count() < 1) return korvane::fail(ErrorCode::kTruncated, path.string());
  auto first = file->read_header(1);
  if (!first) return korvane::fail(first.error().code, first.error().detail);
  auto last = file->read_header(file->trace_count());
  if (!last) return korvane::fail(last.error().code, last.error().detail);

  UncorrelatedFile read;
  read.first_record = first->fldr();
  read.last_record = last->fldr();
  read.ns = file->ns();
  double interval = first->dt();
  if (interval == 0) interval = korvane::nearest(first->get(korvane::kWordD1).value_or(0));
  read.sample_interval =
      interval >= 1 && interval <= 32767 ? static_cast<int16_t>(interval) : int16_t{1};
  return read;
}

korvane::Result<std::vector<RecordTraces>> scan_records(const fs::path& path, int32_t channels,
                                                        const korvane::ProgressCallback& progress) {
  auto file = korvane::SuFile::open(path, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::fail(file.error().code, file.error().detail);
  if (file->partial_trace_bytes() != 0 || file->trace_count() < 1) {
    return korvane::fail(ErrorCode::kTruncated, path.string());
  }
  std::map<int32_t, RecordTraces> records;
  std::optional<int64_t> other_ns;
  const int ns = file->ns();
  korvane::Status walked = file->read_traces(
      1, file->trace_count(),
      [&](const korvane::TraceView& trace) {
        if (trace.header.ns() != ns) {
          other_ns = trace.number;
          return korvane::Visit::kStop;
        }
        RecordTraces& record = records[trace.header.fldr()];
        record.record = trace.header.fldr();
        ++record.traces;
        const int32_t channel = trace.header.tracf();
        if (channel == 1) ++record.pilots;
        if (channel >= 2 && channel <= channels) ++record.geophones;
        return korvane::Visit::kContinue;
      },
      korvane::TraceLoopOptions{.progress = progress});
  if (!walked) return korvane::fail(walked.error().code, walked.error().detail);
  if (other_ns) {
    return korvane::fail(ErrorCode::kBadFormat, path.string() + ": trace " +
                                                    std::to_string(*other_ns) +
                                                    " has another number of samples than trace 1");
  }
  std::vector<RecordTraces> list;
  list.reserve(records.size());
  for (const auto& [fldr, record] : records) list.push_back(record);
  return list;
}

PlanCheck check_correlation(const CorrelationTexts& texts) {
  PlanCheck check;
  auto not_a_number = [&check](const char* field) {
    check.problem = PlanProblem::kNotANumber;
    check.field = field;
    return check;
  };
  const auto channels = whole_value(texts.channels, -32768, 32767);
  if (!channels) return not_a_number("channels");
  const auto interval = whole_value(texts.sample_interval, -32768, 32767);
  if (!interval) return not_a_number("sample interval");
  const auto first = whole_value(texts.first_record, INT32_MIN, INT32_MAX);
  if (!first) return not_a_number("first record");
  const auto last = whole_value(texts.last_record, INT32_MIN, INT32_MAX);
  if (!last) return not_a_number("last record");
  const auto sweep_ms = korvane::whole_text_number(texts.sweep_ms);
  if (!sweep_ms || *sweep_ms < 0) return not_a_number("sweep length");
  const auto correlated_ms = korvane::whole_text_number(texts.correlated_ms);
  if (!correlated_ms || *correlated_ms < 0) return not_a_number("correlated length");

  check.plan.channels = static_cast<int16_t>(*channels);
  check.plan.sample_interval = static_cast<int16_t>(*interval);
  check.plan.first_record = static_cast<int32_t>(*first);
  check.plan.last_record = static_cast<int32_t>(*last);
  if (*channels < 2) {
    check.problem = PlanProblem::kTooFewChannels;
    return check;
  }
  if (*interval < 1) {
    check.problem = PlanProblem::kNoInterval;
    return check;
  }
  const double sweep = korvane::nearest(*sweep_ms / *interval * 1000);
  if (sweep > kMaxSweepSamples) {
    check.problem = PlanProblem::kSweepOverLimit;
    return check;
  }
  check.plan.sweep_samples = static_cast<int32_t>(sweep);
  if (sweep < 1) {
    check.problem = PlanProblem::kEmptySweep;
    return check;
  }
  const double correlated = korvane::nearest(*correlated_ms / (*interval / 1000));
  if (correlated < 1) {
    check.problem = PlanProblem::kEmptyLength;
    return check;
  }
  if (correlated + 1 > kMaxTraceSamples) {
    check.problem = PlanProblem::kTooManySamples;
    return check;
  }
  check.plan.correlated_samples = static_cast<int32_t>(correlated);
  if (check.plan.first_record > check.plan.last_record) check.problem = PlanProblem::kNoRecordRange;
  return check;
}

bool fits_the_tools(const CorrelationPlan& plan, int ns) {
  return static_cast<int64_t>(ns) + plan.sweep_samples <= kMaxTraceSamples;
}

korvane::Result<WorkFolder> WorkFolder::create(const fs::path& parent) {
  std::string name = (parent / "korvane-vibroseis-XXXXXX").string();
  if (::mkdtemp(name.data()) == nullptr) {
    return korvane::fail(ErrorCode::kWriteFailed,
                         (parent / "korvane-vibroseis-").string() + ": " + std::strerror(errno));
  }
  return WorkFolder(fs::path(name));
}

WorkFolder::WorkFolder(WorkFolder&& other) noexcept : path_(std::move(other.path_)) {
  other.path_.clear();
}

WorkFolder& WorkFolder::operator=(WorkFolder&& other) noexcept {
  if (this != &other) {
    WorkFolder gone(std::move(*this));
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

WorkFolder::~WorkFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::vector<fs::path> CorrelationFiles::in_removal_order() const {
  return {pilot, correlated, geophones, record};
}

CorrelationFiles correlation_files(const fs::path& folder) {
  return {folder / "tempo.su", folder / "sweep.su", folder / "uncorrel.su",
          folder / "korrelated.su"};
}

std::vector<sutools::ToolPipeline> record_pipelines(const fs::path& input,
                                                    const CorrelationFiles& files,
                                                    const RecordTraces& traces,
                                                    const CorrelationPlan& plan) {
  const std::string n = std::to_string(traces.record);
  const std::string sweep = std::to_string(plan.sweep_samples);
  const std::string end =
      std::to_string(static_cast<int64_t>(plan.sweep_samples) + plan.correlated_samples);
  std::vector<sutools::ToolPipeline> pipelines(4);
  pipelines[0] = {
      .inputs = {input},
      .tools = {{"suwind",
                 {"key=fldr", "min=" + n, "max=" + n, "count=" + std::to_string(traces.traces)}}},
      .output = files.record};
  pipelines[1] = {.inputs = {files.record},
                  .tools = {{"suwind", {"key=tracf", "min=1", "max=1", "itmax=" + sweep}}},
                  .output = files.pilot};
  pipelines[2] = {
      .inputs = {files.record},
      .tools = {{"suwind", {"key=tracf", "min=2", "max=" + std::to_string(plan.channels)}}},
      .output = files.geophones};
  pipelines[3] = {.inputs = {files.geophones},
                  .tools = {{"suxcor", {"sufile=" + files.pilot.string()}},
                            {"suwind", {"itmin=" + sweep, "itmax=" + end}},
                            {"sushw", {"key=delrt", "a=0"}},
                            {"sushw", {"key=tracf", "a=1", "b=1"}}},
                  .output = files.correlated};
  return pipelines;
}

std::vector<sutools::ExpectedOutput> record_expectation(const RecordTraces& traces) {
  auto exactly = [](int64_t count) {
    return sutools::ExpectedOutput{.traces = count, .min_traces = 1};
  };
  return {exactly(traces.traces), exactly(traces.pilots), exactly(traces.geophones),
          exactly(traces.geophones)};
}

std::string pipeline_text(const sutools::ToolPipeline& pipeline) {
  std::string text;
  for (size_t t = 0; t < pipeline.tools.size(); ++t) {
    const sutools::ToolCall& call = pipeline.tools[t];
    if (t > 0) text += " | ";
    text += plain_word(call.tool);
    if (t == 0) {
      for (const fs::path& input : pipeline.inputs) text += " <" + plain_word(input.string());
    }
    if (t + 1 == pipeline.tools.size()) text += " >" + plain_word(pipeline.output.string());
    for (const std::string& word : call.args) text += " " + plain_word(word);
  }
  return text;
}

}  // namespace conversion
