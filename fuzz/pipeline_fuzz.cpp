// sutools/pipeline: any pipelines give a script or an error, and any output
// files a run left give trace counts or an error, never a crash, a hang or a
// read past a file. Nothing is run: the script is only made, and the outputs
// are files the input writes where the script expects them.
//
// The input: one option byte, the pipelines up to the first blank line, then
// the bytes of the outputs, whose lines are also the run's error lines.
//  - option bits 0-1: the run's exit status (0, 1, or an error of the runner);
//    bit 2: the first pipeline's tool writes its output itself; bits 3-7: the
//    number of traces expected of the first output (0: at least one).
//  - a pipeline is one line, "inputs|tool words|tool words...": inputs are
//    comma-separated names and words blank-separated; a name holding "/" is
//    dropped. Pipeline k writes out<k>.su of the target's own folder.
//  - output k gets the bytes from byte 7 x k on, so that outputs differ.

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "shared/error_tail.h"
#include "sutools/pipeline.h"

namespace {

namespace fs = std::filesystem;

// At most this many pipelines and tools a pipeline, as the programs make.
constexpr size_t kMostPipelines = 8;
constexpr size_t kMostTools = 8;

const fs::path& folder() {
  static const fs::path path = korvane::fuzz::scratch_folder() / "pipeline";
  return path;
}

// Empty executable files for the tools the script may name.
void make_tool_folder() {
  const fs::path bin = folder() / "bin";
  std::error_code ec;
  fs::create_directories(bin, ec);
  for (const char* tool :
       {"suwind", "sushw", "susort", "sustack", "suresamp", "suxcor", "suswapfiles", "segyread",
        "segywrite", "segyhdrs", "segyclean", "segdread"}) {
    const fs::path path = bin / tool;
    korvane::fuzz::write_scratch_file("tool", "");
    fs::copy_file(korvane::fuzz::scratch_folder() / "tool", path,
                  fs::copy_options::overwrite_existing, ec);
    ::chmod(path.c_str(), 0755);
  }
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::vector<sutools::ToolPipeline> pipelines_of(std::string_view text, bool tool_writes_first) {
  std::vector<sutools::ToolPipeline> pipelines;
  for (std::string_view line : split(text, '\n')) {
    if (pipelines.size() == kMostPipelines) break;
    sutools::ToolPipeline pipeline;
    const std::vector<std::string_view> fields = split(line, '|');
    for (std::string_view name : split(fields.front(), ',')) {
      if (!name.empty() && name.find('/') == std::string_view::npos) {
        pipeline.inputs.push_back(folder() / std::string(name));
      }
    }
    for (size_t k = 1; k < fields.size() && k <= kMostTools; ++k) {
      std::vector<std::string_view> words = split(fields[k], ' ');
      sutools::ToolCall call{.tool = std::string(words.front()), .args = {}};
      for (size_t w = 1; w < words.size(); ++w) call.args.emplace_back(words[w]);
      pipeline.tools.push_back(std::move(call));
    }
    pipeline.output = folder() / ("out" + std::to_string(pipelines.size()) + ".su");
    pipeline.tool_writes_output = pipelines.empty() && tool_writes_first;
    pipelines.push_back(std::move(pipeline));
  }
  return pipelines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  make_tool_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t options = data[0];
  const auto parts = korvane::fuzz::split_once(korvane::fuzz::as_text(data + 1, size - 1), "\n\n");
  const std::vector<sutools::ToolPipeline> pipelines = pipelines_of(parts.head, (options & 4) != 0);
  korvane::Result<sutools::ToolScript> script =
      sutools::tool_script(pipelines, {.program_folder = folder(), .directory1 = {}});
  if (!script) return 0;
  (void)script->script.text();
  korvane::fuzz::expect(script->outputs.size() == pipelines.size(), "one output a pipeline");

  for (size_t k = 0; k < script->outputs.size(); ++k) {
    const size_t from = std::min(parts.tail.size(), 7 * k);
    std::error_code ec;
    fs::remove(script->outputs[k], ec);
    korvane::fuzz::write_scratch_file("output", parts.tail.substr(from));
    fs::rename(korvane::fuzz::scratch_folder() / "output", script->outputs[k], ec);
  }
  std::vector<sutools::ExpectedOutput> expected(1);
  if (const int traces = options >> 3; traces > 0) expected[0].traces = traces;
  const int status = options & 3;
  korvane::ScriptExit exit{.status = status == 2 ? 0 : status, .error_tail = {}};
  for (std::string_view line : split(parts.tail.substr(0, 2048), '\n')) {
    exit.error_tail.emplace_back(line);
  }
  const korvane::Result<korvane::ScriptExit> run =
      status == 3 ? korvane::Result<korvane::ScriptExit>(
                        korvane::fail(korvane::ErrorCode::kStartFailed, "sh"))
                  : korvane::Result<korvane::ScriptExit>(exit);
  korvane::Result<std::vector<int64_t>> counts = sutools::check_tool_run(*script, run, expected);
  if (!counts) {
    (void)sutools::tool_failure_text(" Conversion problem...verify parameters",
                                     counts.error().detail);
  } else {
    korvane::fuzz::expect(counts->size() == script->outputs.size(), "one count an output");
    for (int64_t count : *counts) korvane::fuzz::expect(count >= 0, "a count is never negative");
  }
  return 0;
}
