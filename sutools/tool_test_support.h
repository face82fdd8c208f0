#pragma once
// Runs a tool of the program folder as a process, for the end-to-end tests of
// the tools: stdin from a file (or /dev/null), stdout into a file, stderr kept.

#include <filesystem>
#include <string>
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

// A fresh temporary folder for one test, removed by the destructor: the one
// every test of the suite uses.
using TempFolder = korvane::test_support::TempFolder;

}  // namespace sutools::testing
