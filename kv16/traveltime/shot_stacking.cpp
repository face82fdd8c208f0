#include "kv16/traveltime/shot_stacking.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "kv16/traveltime/shot_removal.h"
#include "kv16/traveltime/su_picks.h"
#include "shared/atomic_file.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/su_file.h"

namespace kv16 {

namespace fs = std::filesystem;
using korvane::ErrorCode;
using korvane::fail;

namespace {

std::string n(int value) {
  return korvane::number_text(value);
}
std::string word(int value) {
  return std::to_string(value);
}

}  // namespace

std::optional<StackRange> Stack_Range(double first_answer, double last_answer, int nb_shots) {
  if (!std::isfinite(first_answer) || !std::isfinite(last_answer)) return std::nullopt;
  double first = korvane::nearest(first_answer);
  double last = korvane::nearest(last_answer);
  if (last < first) std::swap(first, last);
  if (first < 1 || last > nb_shots) return std::nullopt;
  return StackRange{static_cast<int>(first), static_cast<int>(last)};
}

std::string Stack_Question(const StackRange& range) {
  return "Stack shots " + n(range.first) + " to " + n(range.last);
}

std::string Stack_Done_Text(const StackRange& range, const std::string& record) {
  return "OK, Stack shots " + n(range.first) + " to " + n(range.last) + " in " + record;
}

fs::path stack_backup_path(const fs::path& record) {
  fs::path backup = record;
  backup.replace_extension();
  backup += "_bak.su";
  return backup;
}

korvane::Result<std::optional<fs::path>> make_stack_backup(const fs::path& record) {
  const fs::path backup = stack_backup_path(record);
  if (korvane::find_file_nocase(backup)) return std::optional<fs::path>();
  std::error_code error;
  if (!fs::copy_file(record, backup, fs::copy_options::none, error)) {
    return fail(ErrorCode::kWriteFailed, backup.string() + ": " + error.message());
  }
  return std::optional<fs::path>(backup);
}

korvane::Result<StackRun> stack_shots_run(const fs::path& record, const StackRange& range,
                                          int nb_shots, int nb_geophones,
                                          const sutools::ToolScriptOptions& options) {
  if (range.first < 1 || range.last < range.first || range.last > nb_shots || nb_geophones < 1) {
    return fail(ErrorCode::kInvalidArgument, "wrong shots number to stack");
  }
  // The words sustack resets, as record `first` holds them, in channel order.
  auto file = korvane::SuFile::open(record, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::Failure{file.error()};
  const int64_t traces = static_cast<int64_t>(nb_shots) * nb_geophones;
  if (file->trace_count() < traces) {
    return fail(ErrorCode::kTruncated, record.string() + ": " +
                                           std::to_string(file->trace_count()) + " traces, " +
                                           std::to_string(traces) + " expected");
  }
  std::multimap<int32_t, std::pair<float, float>> by_channel;
  auto read = file->read_traces(
      static_cast<int64_t>(range.first - 1) * nb_geophones + 1, nb_geophones,
      [&](const korvane::TraceView& trace) {
        const float offset = static_cast<float>(trace.header.get(*korvane::header_word(12)));
        by_channel.emplace(trace.header.tracf(),
                           std::pair{offset, static_cast<float>(trace.header.tracl())});
        return korvane::Visit::kContinue;
      });
  if (!read) return korvane::Failure{read.error()};
  std::string values;
  for (const auto& [channel, words] : by_channel) {
    const float pair[2] = {words.first, words.second};
    values.append(reinterpret_cast<const char*>(pair), sizeof pair);
  }

  const fs::path folder = record.parent_path();
  auto tmp = [&](int k) { return folder / ("tmp" + std::to_string(k) + ".su"); };
  StackRun run;
  const fs::path words_file = folder / "tmp5_words.bin";
  run.work_files = {tmp(0), tmp(1), tmp(2), tmp(3), tmp(5), tmp(6), tmp(7), words_file};
  fs::path result = record;
  result += ".stack";
  run.result = result;

  const std::string ng = word(nb_geophones);
  const std::string renumber[] = {"key=fldr", "a=1", "b=0", "c=1", "j=" + ng};
  std::vector<sutools::ToolPipeline> lines;
  lines.push_back({{record}, {{"sushw", {std::begin(renumber), std::end(renumber)}}}, tmp(0)});
  auto window = [&](int min, int max, const fs::path& output) {
    lines.push_back({{tmp(0)},
                     {{"suwind", {"key=fldr", "min=" + word(min), "max=" + word(max)}}},
                     output});
  };
  if (range.first > 1) window(1, range.first - 1, tmp(1));
  window(range.first, range.last, tmp(2));
  if (range.last < nb_shots) window(range.last + 1, nb_shots, tmp(3));
  lines.push_back({{tmp(2)},
                   {{"susort", {"tracf"}},
                    {"sustack", {"key=tracf", "normpow=0"}},
                    {"sushw", {"key=offset,tracl", "infile=" + words_file.string()}}},
                   tmp(5)});
  lines.push_back({{tmp(5)}, {{"sushw", {"key=fldr", "a=" + word(range.first)}}}, tmp(6)});
  std::vector<fs::path> parts;
  if (range.first > 1) parts.push_back(tmp(1));
  parts.push_back(tmp(6));
  if (range.last < nb_shots) parts.push_back(tmp(3));
  lines.push_back({parts, {}, tmp(7)});
  lines.push_back({{tmp(7)}, {{"sushw", {std::begin(renumber), std::end(renumber)}}}, result});

  auto script = sutools::tool_script(lines, options);
  if (!script) return korvane::Failure{script.error()};
  if (auto written = korvane::write_file_atomically(words_file, values); !written) {
    return korvane::Failure{written.error()};
  }
  run.script = std::move(*script);
  run.expected.traces = static_cast<int64_t>(nb_shots - (range.last - range.first)) * nb_geophones;
  return run;
}

korvane::Status finish_stack_run(const StackRun& run, const fs::path& record,
                                 const korvane::Result<korvane::ScriptExit>& exit_status) {
  std::vector<sutools::ExpectedOutput> expected(run.script.outputs.size());
  if (!expected.empty()) expected.back() = run.expected;
  auto checked = sutools::check_tool_run(run.script, exit_status, expected);
  std::error_code ignored;
  if (!checked) {
    fs::remove(run.result, ignored);
    return korvane::Failure{checked.error()};
  }
  std::error_code error;
  fs::rename(run.result, record, error);
  if (error) {
    fs::remove(run.result, ignored);
    return fail(ErrorCode::kWriteFailed, record.string() + ": " + error.message());
  }
  return {};
}

std::string stack_failure_text(const korvane::Error& error) {
  if (error.code == ErrorCode::kCancelled) return su_failure_text(error);
  return sutools::tool_failure_text("The shots could not be stacked; the SU file is unchanged.",
                                    error.detail);
}

void remove_stack_work_files(const StackRun& run) {
  std::error_code ignored;
  for (const fs::path& file : run.work_files) fs::remove(file, ignored);
}

void Stack_Model(ProjectModel& model, const StackRange& range) {
  for (int k = range.first + 1; k <= range.last; ++k) Remove_Shot_From_Model(model, range.first + 1);
}

}  // namespace kv16
