#pragma once
// Runs a tool of the program folder as a process, for the end-to-end tests of
// the tools: stdin from a file (or /dev/null), stdout into a file, stderr kept.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "shared/test_support.h"

namespace sutools::testing {

struct ToolRun {
  int exit_status = -1;  // -1 when the tool could not be started or was killed
  std::string stderr_text;
};

// The program folder of the build (shared/test_support build_program_folder).
std::filesystem::path bin_dir();

// `tool` is a file name in bin_dir(), and a missing one fails the test with
// its path; `args` are passed as they are (no shell).
// An empty stdin_path gives /dev/null; an empty stdout_path discards stdout.
ToolRun run_tool(const std::string& tool, const std::vector<std::string>& args,
                 const std::filesystem::path& stdin_path, const std::filesystem::path& stdout_path);

// How start_tool connects one standard stream of the tool.
struct StreamSetup {
  enum class Kind {
    kFile,        // `path` (empty: /dev/null); stdout and stderr are created
    kClosed,      // the tool starts with the stream closed
    kPipe,        // a pipe whose other end the test gets in StartedTool
    kDescriptor,  // the test's own descriptor `fd`
  };
  Kind kind = Kind::kFile;
  std::filesystem::path path;
  int fd = -1;

  static StreamSetup file(std::filesystem::path path) { return {Kind::kFile, std::move(path), -1}; }
  static StreamSetup closed() { return {Kind::kClosed, {}, -1}; }
  static StreamSetup pipe() { return {Kind::kPipe, {}, -1}; }
  static StreamSetup descriptor(int fd) { return {Kind::kDescriptor, {}, fd}; }
};

// A tool started by start_tool: its process and the test's ends of the pipes
// it asked for (-1 for the others), which the test reads, writes and closes.
struct StartedTool {
  int pid = -1;  // -1 when it could not be started
  int in = -1;
  int out = -1;
  int err = -1;
};
StartedTool start_tool(const std::string& tool, const std::vector<std::string>& args,
                       const StreamSetup& in, const StreamSetup& out, const StreamSetup& err);

// How a started tool ended.
struct ToolEnd {
  int exit_status = -1;  // -1 when it was killed by a signal
  int signal = 0;        // the signal that ended it, 0 when it exited
};
// Waits for the tool at most `seconds`, then kills it (SIGKILL) and fails the
// running test.
ToolEnd wait_for_tool(int pid, int seconds = 30);

// Everything `fd` gives until its end (or `limit` bytes), in blocking reads.
std::string read_until_end(int fd, size_t limit = size_t{1} << 30);

// A fresh temporary folder for one test, removed by the destructor: the one
// every test of the suite uses.
using TempFolder = korvane::test_support::TempFolder;

}  // namespace sutools::testing
