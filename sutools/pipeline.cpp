#include "sutools/pipeline.h"

#include <unistd.h>

#include <system_error>
#include <utility>

#include "shared/folders.h"
#include "shared/su_file.h"

namespace sutools {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;

// The lines one to a line, without a line end after the last.
std::string joined_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

fs::path with_suffix(const fs::path& path, const std::string& suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

korvane::ShellCommand plain(std::vector<std::string> argv) {
  return korvane::ShellCommand{.argv = std::move(argv)};
}

// Adds the commands of one pipeline; its step files go into `temporaries`.
korvane::Status add_pipeline(korvane::ShellScript& script, const ToolPipeline& pipeline,
                             const std::vector<fs::path>& tools,
                             std::vector<fs::path>& temporaries) {
  if (pipeline.tool_writes_output) {
    std::vector<std::string> argv = {tools.front().string()};
    argv.insert(argv.end(), pipeline.tools.front().args.begin(),
                pipeline.tools.front().args.end());
    korvane::ShellCommand command = plain(std::move(argv));
    if (!pipeline.inputs.empty()) command.input_file = pipeline.inputs.front().string();
    command.output_file = "/dev/null";
    script.command(std::move(command));
    return script.status();
  }
  const fs::path part = with_suffix(pipeline.output, ".kvpart");
  std::vector<fs::path> steps;
  // The file the next command reads; none before the first tool when there
  // is no input.
  std::optional<fs::path> stream;
  auto next_file = [&](bool last) {
    fs::path file =
        last ? part : with_suffix(pipeline.output, ".kvstep" + std::to_string(steps.size() + 1));
    if (!last) steps.push_back(file);
    temporaries.push_back(file);
    return file;
  };

  if (pipeline.inputs.size() == 1 && !pipeline.tools.empty()) {
    stream = pipeline.inputs.front();
  } else if (!pipeline.inputs.empty()) {
    std::vector<std::string> argv = {"cat", "--"};
    for (const fs::path& input : pipeline.inputs) argv.push_back(input.string());
    korvane::ShellCommand join = plain(std::move(argv));
    join.output_file = next_file(pipeline.tools.empty()).string();
    stream = *join.output_file;
    script.command(std::move(join));
  }

  for (size_t k = 0; k < pipeline.tools.size(); ++k) {
    std::vector<std::string> argv = {tools[k].string()};
    argv.insert(argv.end(), pipeline.tools[k].args.begin(), pipeline.tools[k].args.end());
    korvane::ShellCommand command = plain(std::move(argv));
    if (stream) command.input_file = stream->string();
    command.output_file = next_file(k + 1 == pipeline.tools.size()).string();
    stream = *command.output_file;
    script.command(std::move(command));
  }

  if (!steps.empty()) {
    std::vector<std::string> argv = {"rm", "-f", "--"};
    for (const fs::path& step : steps) argv.push_back(step.string());
    script.command(plain(std::move(argv)));
  }
  script.command(plain({"mv", "-f", "--", part.string(), pipeline.output.string()}));
  return script.status();
}

}  // namespace

korvane::Result<ToolScript> tool_script(const std::vector<ToolPipeline>& pipelines,
                                        const ToolScriptOptions& options) {
  const fs::path program_folder =
      options.program_folder.empty() ? korvane::program_folder() : options.program_folder;
  ToolScript result{.script = korvane::ShellScript({.stop_at_first_failure = true}),
                    .outputs = {},
                    .temporaries = {}};
  for (const ToolPipeline& pipeline : pipelines) {
    if (pipeline.output.empty()) {
      return korvane::fail(ErrorCode::kInvalidArgument, "pipeline without output");
    }
    if (pipeline.inputs.empty() && pipeline.tools.empty()) {
      return korvane::fail(ErrorCode::kInvalidArgument,
                           "pipeline without input or tool: " + pipeline.output.string());
    }
    if (pipeline.tool_writes_output &&
        (pipeline.tools.size() != 1 || pipeline.inputs.size() > 1)) {
      return korvane::fail(ErrorCode::kInvalidArgument,
                           "a tool that writes its own output runs alone on one input: " +
                               pipeline.output.string());
    }
    std::vector<fs::path> tools;
    for (const ToolCall& call : pipeline.tools) {
      std::optional<fs::path> tool =
          fs::path(call.tool).is_absolute()
              ? (fs::is_regular_file(call.tool) && ::access(call.tool.c_str(), X_OK) == 0
                     ? std::optional<fs::path>(call.tool)
                     : std::nullopt)
              : korvane::find_su_tool(call.tool, program_folder, options.directory1);
      if (!tool) return korvane::fail(ErrorCode::kNotFound, call.tool);
      tools.push_back(*tool);
    }
    if (korvane::Status added = add_pipeline(result.script, pipeline, tools, result.temporaries);
        !added) {
      return korvane::Failure{added.error()};
    }
    result.outputs.push_back(pipeline.output);
    result.written_by_tool.push_back(pipeline.tool_writes_output);
  }
  return result;
}

korvane::Result<std::vector<int64_t>> check_tool_run(
    const ToolScript& script, const korvane::Result<korvane::ScriptExit>& run,
    const std::vector<ExpectedOutput>& expected) {
  auto remove_temporaries = [&] {
    for (const fs::path& file : script.temporaries) {
      std::error_code ignored;
      fs::remove(file, ignored);
    }
  };
  if (!run) {
    remove_temporaries();
    return korvane::Failure{run.error()};
  }
  if (run->status != 0) {
    remove_temporaries();
    return korvane::fail(ErrorCode::kWriteFailed, run->error_tail.empty()
                                                      ? "exit status " + std::to_string(run->status)
                                                      : joined_lines(run->error_tail));
  }
  auto output_fault = [&](ErrorCode code, std::string detail) {
    if (!run->error_tail.empty()) detail += "\n" + joined_lines(run->error_tail);
    return korvane::fail(code, std::move(detail));
  };

  std::vector<int64_t> counts;
  for (size_t i = 0; i < script.outputs.size(); ++i) {
    const fs::path& output = script.outputs[i];
    static const ExpectedOutput kAnyTraces{};
    const ExpectedOutput& want = i < expected.size() ? expected[i] : kAnyTraces;
    std::error_code error;
    if (!fs::is_regular_file(output, error)) {
      return output_fault(ErrorCode::kNotFound, output.string());
    }
    if (i < script.written_by_tool.size() && script.written_by_tool[i]) {
      const uintmax_t size = fs::file_size(output, error);
      if (error || (want.bytes ? size != *want.bytes : size == 0)) {
        return output_fault(ErrorCode::kBadFormat,
                            output.string() + ": " + std::to_string(error ? 0 : size) + " bytes, " +
                                (want.bytes ? std::to_string(*want.bytes) : "some") + " expected");
      }
      counts.push_back(0);
      continue;
    }
    int64_t traces = 0;
    if (fs::file_size(output, error) > 0 || error) {
      korvane::Result<korvane::SuFile> file =
          korvane::SuFile::open(output, korvane::FileAccess::kReadOnly);
      if (!file) {
        return output_fault(file.error().code == ErrorCode::kTruncated ? ErrorCode::kTruncated
                                                                       : ErrorCode::kBadFormat,
                            output.string() + ": " + file.error().detail);
      }
      if (file->partial_trace_bytes() != 0) {
        return output_fault(ErrorCode::kTruncated, output.string() + ": " +
                                                       std::to_string(file->partial_trace_bytes()) +
                                                       " bytes after the last whole trace");
      }
      traces = file->trace_count();
    }
    const bool exact = want.traces.has_value();
    const int64_t wanted_traces = want.traces.value_or(want.min_traces);
    if (exact ? traces != wanted_traces : traces < wanted_traces) {
      const std::string wanted = (exact ? "" : "at least ") + std::to_string(wanted_traces);
      return output_fault(ErrorCode::kBadFormat, output.string() + ": " + std::to_string(traces) +
                                                     " traces, " + wanted + " expected");
    }
    counts.push_back(traces);
  }
  return counts;
}

std::string tool_failure_text(std::string_view own_text, std::string_view detail) {
  std::string text(own_text);
  if (!detail.empty()) {
    text += '\n';
    text += detail;
  }
  return text;
}

}  // namespace sutools
