// Tests of the tool scripts: built, run with /bin/sh on the real tools of the
// program folder, and judged.
#include "sutools/pipeline.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "sutools/su_test_files.h"
#include "sutools/tool_test_support.h"

extern char** environ;

namespace sutools::testing {
namespace {

namespace fs = std::filesystem;

// Runs `/bin/sh script` with no input and its messages into `log`; the exit
// status, -1 when it could not run or was killed.
int run_sh(const fs::path& script, const fs::path& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::string sh = "/bin/sh";
  std::string path = script.string();
  char* argv[] = {sh.data(), path.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

ToolScriptOptions in_program_folder() {
  return ToolScriptOptions{.program_folder = bin_dir()};
}

// Writes, runs and judges a script; the run's exit status goes to `status`.
korvane::Result<std::vector<int64_t>> run_pipelines(const TempFolder& folder,
                                                    const std::vector<ToolPipeline>& pipelines,
                                                    const std::vector<ExpectedOutput>& expected,
                                                    int* status = nullptr) {
  korvane::Result<ToolScript> script = tool_script(pipelines, in_program_folder());
  if (!script) return korvane::Failure{script.error()};
  if (korvane::Status written = script->script.write(folder / "run.sh"); !written) {
    return korvane::Failure{written.error()};
  }
  const int exit_status = run_sh(folder / "run.sh", folder / "log.txt");
  if (status) *status = exit_status;
  // The scripts write nothing on standard output, so the log holds the
  // tools' messages only.
  korvane::ErrorTail tail;
  tail.add(file_bytes(folder / "log.txt"));
  return check_tool_run(
      *script, korvane::ScriptExit{.status = exit_status, .error_tail = tail.lines()}, expected);
}

// `records` shots of 24 channels; sample i of channel c of shot s is
// s * 100 + c + i.
std::vector<TestTrace> shot_line(int records) {
  std::vector<TestTrace> traces;
  for (int s = 1; s <= records; ++s) {
    for (int c = 1; c <= 24; ++c) {
      traces.push_back(make_trace(40, 500,
                                  {{"tracl", (s - 1) * 24 + c},
                                   {"fldr", 0},
                                   {"tracf", c},
                                   {"offset", c * 5},
                                   {"fbp", s * 10 + c}},
                                  static_cast<float>(s * 100 + c), 1.0f));
    }
  }
  return traces;
}

TEST(ToolScript, QuotesEveryWordAndRunsTheToolsOfTheProgramFolder) {
  TempFolder folder;
  // Names that would run a command or split into words if the shell saw them.
  const fs::path input = folder / "it's a $(touch pwned); `touch pwned2` file.su";
  const fs::path output = folder / "out put;.su";
  write_su(input, shot_line(3));
  const std::vector<ToolPipeline> pipelines = {
      {.inputs = {input},
       .tools = {{"suwind", {"key=tracf", "min=3", "max=20"}},
                 {"sushw", {"key=tracf", "a=1", "b=1", "j=18"}}},
       .output = output},
  };
  korvane::Result<ToolScript> script = tool_script(pipelines, in_program_folder());
  ASSERT_TRUE(script) << script.error().detail;
  const std::string text = script->script.text();
  EXPECT_NE(text.find("set -e"), std::string::npos);
  EXPECT_NE(text.find(korvane::sh_quote((bin_dir() / "suwind").string()) +
                      " 'key=tracf' 'min=3' 'max=20' < " + korvane::sh_quote(input.string())),
            std::string::npos)
      << text;
  EXPECT_EQ(script->outputs, std::vector<fs::path>{output});

  int status = -1;
  korvane::Result<std::vector<int64_t>> counts =
      run_pipelines(folder, pipelines, {{.traces = 54}}, &status);
  ASSERT_TRUE(counts) << counts.error().detail << file_bytes(folder / "log.txt");
  EXPECT_EQ(*counts, std::vector<int64_t>{54});
  EXPECT_FALSE(fs::exists(folder / "pwned"));
  EXPECT_FALSE(fs::exists("pwned2"));
  const std::vector<TestTrace> traces = read_su(output);
  ASSERT_EQ(traces.size(), 54u);
  for (size_t k = 0; k < traces.size(); ++k) {
    EXPECT_EQ(word(traces[k].header, "tracf"), static_cast<double>(k % 18 + 1));
    EXPECT_EQ(traces[k].header.fbp(), (k / 18 + 1) * 10 + k % 18 + 3) << "first break kept";
  }
  for (const fs::path& temporary : script->temporaries) EXPECT_FALSE(fs::exists(temporary));
}

TEST(ToolScript, ShotStackingMergesTwoRecordsOfSeven) {
  // The shot stacking of kv16: shots 3 and 4 of 7 become one record.
  TempFolder folder;
  const fs::path line = folder / "line1.su";
  const std::vector<TestTrace> original = shot_line(7);
  write_su(line, original);
  auto tmp = [&](int n) { return folder / ("tmp" + std::to_string(n) + ".su"); };
  const std::vector<std::string> renumber = {"key=fldr", "a=1", "b=0", "c=1", "j=24"};
  const std::vector<ToolPipeline> pipelines = {
      {.inputs = {line}, .tools = {{"sushw", renumber}}, .output = tmp(0)},
      {.inputs = {tmp(0)}, .tools = {{"suwind", {"key=fldr", "min=1", "max=2"}}}, .output = tmp(1)},
      {.inputs = {tmp(0)}, .tools = {{"suwind", {"key=fldr", "min=3", "max=4"}}}, .output = tmp(2)},
      {.inputs = {tmp(0)}, .tools = {{"suwind", {"key=fldr", "min=5", "max=7"}}}, .output = tmp(3)},
      {.inputs = {tmp(2)},
       .tools = {{"susort", {"tracf"}}, {"sustack", {"key=tracf"}}},
       .output = tmp(5)},
      {.inputs = {tmp(5)}, .tools = {{"sushw", {"key=fldr", "a=3"}}}, .output = tmp(6)},
      {.inputs = {tmp(1), tmp(6), tmp(3)}, .tools = {}, .output = tmp(7)},
      {.inputs = {tmp(7)}, .tools = {{"sushw", renumber}}, .output = line},
  };
  korvane::Result<std::vector<int64_t>> counts = run_pipelines(folder, pipelines,
                                                               {{.traces = 168},
                                                                {.traces = 48},
                                                                {.traces = 48},
                                                                {.traces = 72},
                                                                {.traces = 24},
                                                                {.traces = 24},
                                                                {.traces = 144},
                                                                {.traces = 144}});
  ASSERT_TRUE(counts) << counts.error().detail << file_bytes(folder / "log.txt");

  const std::vector<TestTrace> stacked = read_su(line);
  ASSERT_EQ(stacked.size(), 144u);
  for (size_t k = 0; k < stacked.size(); ++k) {
    const int record = static_cast<int>(k / 24) + 1;  // 1 .. 6
    const int channel = static_cast<int>(k % 24) + 1;
    SCOPED_TRACE("record " + std::to_string(record) + " channel " + std::to_string(channel));
    EXPECT_EQ(word(stacked[k].header, "fldr"), record);
    EXPECT_EQ(word(stacked[k].header, "tracf"), channel);
    if (record == 3) {
      EXPECT_EQ(word(stacked[k].header, "nhs"), 2);
      for (size_t i = 0; i < 40; ++i) {
        // (300 + c + i + 400 + c + i) / 2
        ASSERT_FLOAT_EQ(stacked[k].samples[i],
                        350.0f + static_cast<float>(channel + static_cast<int>(i)));
      }
    } else {
      const int shot = record < 3 ? record : record + 1;
      EXPECT_EQ(stacked[k].samples,
                original[static_cast<size_t>((shot - 1) * 24 + channel - 1)].samples);
    }
  }
}

TEST(ToolScript, FailureOfAnEarlierToolIsNotMasked) {
  TempFolder folder;
  write_su(folder / "good.su", shot_line(2));
  const std::string good = file_bytes(folder / "good.su");
  write_bytes(folder / "cut.su", good.substr(0, good.size() - 100));
  write_bytes(folder / "out.su", "older file");
  const std::vector<ToolPipeline> pipelines = {
      // suwind stops on the truncated trace; sushw alone would succeed on
      // what it got.
      {.inputs = {folder / "cut.su"},
       .tools = {{"suwind", {"key=tracf", "min=1", "max=24"}},
                 {"sushw", {"key=tracf", "a=1", "b=1"}}},
       .output = folder / "out.su"},
      {.inputs = {folder / "good.su"},
       .tools = {{"sushw", {"key=fldr", "a=1"}}},
       .output = folder / "never.su"},
  };
  korvane::Result<ToolScript> script = tool_script(pipelines, in_program_folder());
  ASSERT_TRUE(script);
  int status = 0;
  korvane::Result<std::vector<int64_t>> counts = run_pipelines(folder, pipelines, {}, &status);
  EXPECT_NE(status, 0);
  ASSERT_FALSE(counts);
  EXPECT_EQ(counts.error().code, korvane::ErrorCode::kWriteFailed);
  EXPECT_NE(counts.error().detail.find("suwind: truncated input"), std::string::npos)
      << "the tool's own message is the detail: " << counts.error().detail;
  EXPECT_EQ(file_bytes(folder / "out.su"), "older file") << "the older output is kept";
  EXPECT_FALSE(fs::exists(folder / "never.su")) << "the script stops at the failure";
  for (const fs::path& temporary : script->temporaries) EXPECT_FALSE(fs::exists(temporary));
  EXPECT_NE(file_bytes(folder / "log.txt").find("suwind: truncated input"), std::string::npos);
}

TEST(ToolScript, ToolsThatWriteTheirOwnFilesAreCheckedBySize) {
  TempFolder folder;
  write_su(folder / "line.su", shot_line(2));
  const fs::path sgy = folder / "line.sgy";
  const auto hdrs = [&](std::vector<std::string> words) {
    return ToolPipeline{.inputs = {folder / "line.su"},
                        .tools = {{"segyhdrs", std::move(words)}},
                        .output = folder / "b",
                        .tool_writes_output = true};
  };
  const ToolPipeline write{.inputs = {folder / "line.su"},
                           .tools = {{"segywrite",
                                      {"tape=" + sgy.string(), "hfile=" + (folder / "h").string(),
                                       "bfile=" + (folder / "b").string()}}},
                           .output = sgy,
                           .tool_writes_output = true};
  const uint64_t size = 3600 + 48 * (240 + 4 * 40);
  const auto counts = run_pipelines(
      folder,
      {hdrs({"hfile=" + (folder / "h").string(), "bfile=" + (folder / "b").string()}), write},
      {{.bytes = 400}, {.bytes = size}});
  ASSERT_TRUE(counts) << counts.error().detail;
  EXPECT_EQ(fs::file_size(sgy), size);
  EXPECT_EQ(file_bytes(folder / "log.txt"), "") << "standard output is discarded";

  // The SU data come back whole.
  const auto back = run_pipelines(
      folder, {{.tools = {{"segyread", {"tape=" + sgy.string(), "hfile=" + (folder / "h2").string(),
                                        "bfile=" + (folder / "b2").string()}}},
                .output = folder / "back.su"}},
      {{.traces = 48}});
  ASSERT_TRUE(back) << back.error().detail;
  EXPECT_EQ(file_bytes(folder / "back.su"), file_bytes(folder / "line.su"));

  // Another size than expected fails.
  const auto wrong = run_pipelines(folder, {write}, {{.bytes = size + 1}});
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error().code, korvane::ErrorCode::kBadFormat);
}

TEST(ToolScript, AToolMayBeNamedByItsFullPath) {
  TempFolder folder;
  write_su(folder / "in.su", shot_line(1));
  const auto counts = run_pipelines(
      folder,
      {{.inputs = {folder / "in.su"},
        .tools = {{(bin_dir() / "sushw").string(), {"key=fldr", "a=3"}}},
        .output = folder / "out.su"}},
      {{.traces = 24}});
  ASSERT_TRUE(counts) << counts.error().detail;
  write_bytes(folder / "plain", "not a program");
  const auto refused = tool_script(
      {{.inputs = {folder / "in.su"}, .tools = {{(folder / "plain").string(), {}}}, .output = folder / "x.su"}},
      in_program_folder());
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, korvane::ErrorCode::kNotFound);
}

TEST(ToolScript, RefusesWhatItCannotRun) {
  struct Row {
    const char* name;
    ToolPipeline pipeline;
    korvane::ErrorCode code;
    const char* detail;
  };
  const Row rows[] = {
      {.name = "tool in no folder",
       .pipeline = {.inputs = {"a.su"}, .tools = {{"sunothere", {}}}, .output = "b.su"},
       .code = korvane::ErrorCode::kNotFound,
       .detail = "sunothere"},
      {.name = "no output",
       .pipeline = {.inputs = {"a.su"}, .tools = {{"suwind", {}}}, .output = {}},
       .code = korvane::ErrorCode::kInvalidArgument,
       .detail = "output"},
      {.name = "neither input nor tool",
       .pipeline = {.inputs = {}, .tools = {}, .output = "b.su"},
       .code = korvane::ErrorCode::kInvalidArgument,
       .detail = "b.su"},
      {.name = "two tools writing their own output",
       .pipeline = {.inputs = {"a.su"},
                    .tools = {{"segyhdrs", {}}, {"segywrite", {"tape=b.sgy"}}},
                    .output = "b.sgy",
                    .tool_writes_output = true},
       .code = korvane::ErrorCode::kInvalidArgument,
       .detail = "b.sgy"},
      {.name = "NUL byte in a word",
       .pipeline = {.inputs = {"a.su"},
                    .tools = {{"suwind", {std::string("key=tr\0acf", 10)}}},
                    .output = "b.su"},
       .code = korvane::ErrorCode::kInvalidArgument,
       .detail = "key=tr"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    korvane::Result<ToolScript> script = tool_script({row.pipeline}, in_program_folder());
    ASSERT_FALSE(script);
    EXPECT_EQ(script.error().code, row.code);
    EXPECT_NE(script.error().detail.find(row.detail), std::string::npos) << script.error().detail;
  }
}

TEST(ToolScript, CheckJudgesStatusAndOutputs) {
  TempFolder folder;
  write_su(folder / "three.su", shot_line(1));  // 24 traces
  const std::string bytes = file_bytes(folder / "three.su");
  write_bytes(folder / "partial.su", bytes.substr(0, bytes.size() - 7));
  write_bytes(folder / "empty.su", "");
  write_bytes(folder / "short.su", "tiny");
  struct Row {
    const char* name;
    const char* file;
    korvane::Result<korvane::ScriptExit> status;
    ExpectedOutput expected;
    std::optional<korvane::ErrorCode> error;  // none: success
    int64_t traces;
    const char* detail = nullptr;  // a text the error's detail holds, when given
  };
  auto exited = [](int status, std::vector<std::string> tail = {}) {
    return korvane::Result<korvane::ScriptExit>(
        korvane::ScriptExit{.status = status, .error_tail = std::move(tail)});
  };
  const Row rows[] = {
      {.name = "exact count",
       .file = "three.su",
       .status = exited(0),
       .expected = {.traces = 24},
       .error = std::nullopt,
       .traces = 24},
      {.name = "at least one by default",
       .file = "three.su",
       .status = exited(0),
       .expected = {},
       .error = std::nullopt,
       .traces = 24},
      {.name = "other count",
       .file = "three.su",
       .status = exited(0),
       .expected = {.traces = 18},
       .error = korvane::ErrorCode::kBadFormat,
       .traces = 0},
      {.name = "partial last trace",
       .file = "partial.su",
       .status = exited(0),
       .expected = {},
       .error = korvane::ErrorCode::kTruncated,
       .traces = 0},
      {.name = "empty output refused by default",
       .file = "empty.su",
       .status = exited(0),
       .expected = {},
       .error = korvane::ErrorCode::kBadFormat,
       .traces = 0},
      {.name = "empty output allowed",
       .file = "empty.su",
       .status = exited(0),
       .expected = {.min_traces = 0},
       .error = std::nullopt,
       .traces = 0},
      {.name = "shorter than a header",
       .file = "short.su",
       .status = exited(0),
       .expected = {},
       .error = korvane::ErrorCode::kTruncated,
       .traces = 0},
      {.name = "missing output",
       .file = "none.su",
       .status = exited(0),
       .expected = {},
       .error = korvane::ErrorCode::kNotFound,
       .traces = 0},
      {.name = "non-zero exit status without a message",
       .file = "three.su",
       .status = exited(3),
       .expected = {},
       .error = korvane::ErrorCode::kWriteFailed,
       .traces = 0,
       .detail = "exit status 3"},
      {.name = "the tools' last lines say why",
       .file = "three.su",
       .status = exited(1, {"sh: 1: cannot open in.su", "suwind: truncated input"}),
       .expected = {},
       .error = korvane::ErrorCode::kWriteFailed,
       .traces = 0,
       .detail = "sh: 1: cannot open in.su\nsuwind: truncated input"},
      {.name = "an output's fault comes before the tools' lines",
       .file = "three.su",
       .status = exited(0, {"susort: warning"}),
       .expected = {.traces = 18},
       .error = korvane::ErrorCode::kBadFormat,
       .traces = 0,
       .detail = "three.su: 24 traces, 18 expected\nsusort: warning"},
      {.name = "run error passed on",
       .file = "three.su",
       .status = korvane::fail(korvane::ErrorCode::kCancelled, "run.sh"),
       .expected = {},
       .error = korvane::ErrorCode::kCancelled,
       .traces = 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ToolScript script{
        .script = korvane::ShellScript(), .outputs = {folder / row.file}, .temporaries = {}};
    korvane::Result<std::vector<int64_t>> counts =
        check_tool_run(script, row.status, {row.expected});
    if (row.error) {
      ASSERT_FALSE(counts);
      EXPECT_EQ(counts.error().code, *row.error) << counts.error().detail;
      if (row.detail) {
        EXPECT_NE(counts.error().detail.find(row.detail), std::string::npos)
            << counts.error().detail;
      }
    } else {
      ASSERT_TRUE(counts) << counts.error().detail;
      EXPECT_EQ(*counts, std::vector<int64_t>{row.traces});
    }
  }
}

TEST(ToolScript, FailureTextPutsTheToolsLinesBelowTheWindowsWords) {
  EXPECT_EQ(tool_failure_text(" Conversion problem...verify parameters",
                              "segyread: /x/T.sgy: truncated trace 3"),
            " Conversion problem...verify parameters\nsegyread: /x/T.sgy: truncated trace 3");
  EXPECT_EQ(tool_failure_text("SEGDREAD error", "a\nb"), "SEGDREAD error\na\nb");
  EXPECT_EQ(tool_failure_text("Unable to shell SURESAMP", ""), "Unable to shell SURESAMP");
}

}  // namespace
}  // namespace sutools::testing
