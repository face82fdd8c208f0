#pragma once
// Scripts that run the suite's Seismic Unix tools for kv16 and conversion, in
// place of the batch files of tool command lines, and the check of what such
// a script left behind.
//
// A script is a list of pipelines; each reads SU files and writes one SU
// output file. The script stops at the first failing command and writes each
// output as a whole: the tools of a pipeline run one after another through
// step files beside the output, and the finished output takes the place of
// any older file of that name only when every tool of its pipeline has
// succeeded. (A shell pipe would report only the status of its last tool, so
// a failure of an earlier one would pass unseen.) Every word of the script is
// single-quoted (shared/shell_script.h): no path or value can change what a
// command does.
//
// Running the script is the caller's: platform/process run_script from a
// window, /bin/sh elsewhere. Then check_tool_run() judges the result, and a
// window shows a failure with tool_failure_text().

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/error_tail.h"
#include "shared/result.h"
#include "shared/shell_script.h"

namespace sutools {

// One tool and its words: {"suwind", {"key=tracf", "min=3", "max=20"}}.
struct ToolCall {
  // File name of the tool in the program folder (see ToolScriptOptions), or
  // the absolute path of an executable outside them (a program found on PATH).
  std::string tool;
  std::vector<std::string> args;  // passed as they are, one word each
};

// One line of work: the inputs joined byte for byte, through the tools in
// order, into the output.
struct ToolPipeline {
  // SU files read in this order as one stream. Empty: the first tool reads
  // no standard input (segyread tape=...), and then `tools` must not be
  // empty.
  std::vector<std::filesystem::path> inputs = {};
  // May be empty: the output is then the inputs joined.
  std::vector<ToolCall> tools = {};
  std::filesystem::path output = {};  // must be given
  // The one tool of the pipeline writes `output` itself (segywrite tape=,
  // segyhdrs bfile=) and its standard output is discarded. The output is then
  // checked by its size (ExpectedOutput::bytes) rather than as SU, and it is
  // the tool's to replace an older file only once it is complete.
  bool tool_writes_output = false;
};

struct ToolScriptOptions {
  // Where the tools are looked for (shared/shell_script find_su_tool): this
  // folder, its bin subfolder, then `directory1`. Empty: the folder of the
  // running program.
  std::filesystem::path program_folder = {};
  std::string directory1 = {};  // settings key Directory1; may be empty
};

// A script ready to be written (script.write(path)) and run.
struct ToolScript {
  korvane::ShellScript script;
  std::vector<std::filesystem::path> outputs;  // of the pipelines, in order
  // Per output: written by its tool itself (ToolPipeline::tool_writes_output).
  std::vector<bool> written_by_tool = {};
  // Step files and unfinished outputs: the script removes them when it
  // succeeds, check_tool_run() when it fails part way.
  std::vector<std::filesystem::path> temporaries;
};

// The script of the pipelines. kNotFound (detail: the tool's name) when a
// tool is in none of the folders; kInvalidArgument for a pipeline without
// output, without input and tool, or with a word the shell cannot carry (a
// NUL byte).
korvane::Result<ToolScript> tool_script(const std::vector<ToolPipeline>& pipelines,
                                        const ToolScriptOptions& options = {});

// What an output must hold.
struct ExpectedOutput {
  std::optional<int64_t> traces = {};  // this many traces exactly; none: any count ...
  int64_t min_traces = 1;              // ... of at least this many
  // An output written by its tool: exactly this many bytes; none: at least one.
  std::optional<uint64_t> bytes = {};
};

// Judges a finished run of `script` (the result of run_script; its error is
// passed on as it is): status 0, then every output present, made of whole
// traces only and holding the traces expected (`expected[i]` for output i;
// outputs beyond the list are held to the default); an output written by its
// tool is held to its size instead. Removes the temporaries left by a failed
// run. Gives the trace count of each SU output (0 for one written by its
// tool).
// Errors: kWriteFailed for a non-zero status, its detail the run's last error
// lines one to a line ("exit status N" when it wrote none); kNotFound
// (detail: path) for a missing output; kTruncated (detail: path) for a
// partial last trace; kBadFormat (detail: path and counts) for an output that
// is not SU or holds another number of traces, or a tool's file of another
// size. An output's fault is followed by the run's error lines, if any, on
// the lines after it.
korvane::Result<std::vector<int64_t>> check_tool_run(
    const ToolScript& script, const korvane::Result<korvane::ScriptExit>& run,
    const std::vector<ExpectedOutput>& expected = {});

// The text of every failure box after a tool run: the window's own text,
// then, from the next line on, the detail of the run's error (what
// check_tool_run says: the tools' own last lines). An empty detail adds
// nothing.
std::string tool_failure_text(std::string_view own_text, std::string_view detail);

}  // namespace sutools
