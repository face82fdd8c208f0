#include "kv16/shell/utility_su.h"

#include <string>

#include "shared/numbers.h"

namespace kv16 {
namespace {

std::filesystem::path sibling(const std::filesystem::path& record, const char* suffix) {
  std::filesystem::path name = record.filename();
  name.replace_extension();
  return record.parent_path() / (name.string() + suffix);
}

korvane::Failure no_record() {
  return korvane::fail(korvane::ErrorCode::kInvalidArgument, "No SU file is loaded");
}

}  // namespace

std::filesystem::path extract_output_path(const std::filesystem::path& record) {
  return sibling(record, "_Xtract.su");
}

std::filesystem::path resample_output_path(const std::filesystem::path& record) {
  return sibling(record, "_RS.SU");
}

korvane::Result<SuRun> extract_traces_run(const ExtractRequest& request,
                                          const sutools::ToolScriptOptions& options) {
  using korvane::ErrorCode;
  if (request.record.empty()) return no_record();
  if (request.first < 1) {
    return korvane::fail(ErrorCode::kInvalidArgument, "The first trace to keep must be 1 or more");
  }
  if (request.last > request.channels_per_record) {
    return korvane::fail(
        ErrorCode::kInvalidArgument,
        "The last trace to keep must not exceed " + std::to_string(request.channels_per_record));
  }
  if (request.first > request.last) {
    return korvane::fail(ErrorCode::kInvalidArgument,
                         "The first trace to keep must not exceed the last one");
  }
  const int count = request.last - request.first + 1;
  SuRun run;
  run.output = extract_output_path(request.record);
  sutools::ToolPipeline pipeline{
      .inputs = {request.record},
      .tools = {{"suwind",
                 {"key=tracf", "min=" + std::to_string(request.first),
                  "max=" + std::to_string(request.last)}},
                {"sushw", {"key=tracf", "a=1", "b=1", "j=" + std::to_string(count)}}},
      .output = run.output};
  auto script = sutools::tool_script({pipeline}, options);
  if (!script) return korvane::Failure{script.error()};
  run.script = std::move(*script);
  const int channels = request.channels_per_record;
  if (channels > 0 && request.trace_count > 0 && request.trace_count % channels == 0) {
    run.expected.traces = request.trace_count / channels * count;
  }
  return run;
}

int resize_sample_count(const ProjectModel& model) {
  double largest = 0;
  for (int shot = 1; shot <= model.Nb_Shots; ++shot) {
    for (int receiver = 1; receiver <= model.Nb_Geophones; ++receiver) {
      if (!model.Picks.contains(shot, receiver)) continue;
      const double pick = model.Picks(shot, receiver);
      if (pick > largest) largest = korvane::nearest(pick);
    }
  }
  return static_cast<int>(korvane::nearest(largest * 1.5));
}

korvane::Result<SuRun> resize_channels_run(const std::filesystem::path& record, int nt,
                                           int64_t trace_count,
                                           const sutools::ToolScriptOptions& options) {
  if (record.empty()) return no_record();
  if (nt <= 0) {
    return korvane::fail(korvane::ErrorCode::kInvalidArgument,
                         "No first break picked: nothing to resize");
  }
  SuRun run;
  run.output = resample_output_path(record);
  sutools::ToolPipeline pipeline{
      .inputs = {record},
      .tools = {{"suresamp", {"dt=0.001", "tmin=0", "nt=" + std::to_string(nt)}}},
      .output = run.output};
  auto script = sutools::tool_script({pipeline}, options);
  if (!script) return korvane::Failure{script.error()};
  run.script = std::move(*script);
  if (trace_count > 0) run.expected.traces = trace_count;
  return run;
}

}  // namespace kv16
