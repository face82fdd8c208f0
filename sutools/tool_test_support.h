#pragma once
// Runs a tool of the program folder as a process, for the end-to-end tests of
// the tools: stdin from a file (or /dev/null), stdout into a file, stderr kept.

#include <filesystem>
#include <string>
#include <vector>

namespace sutools::testing {

struct ToolRun {
  int exit_status = -1;  // -1 when the tool could not be started or was killed
  std::string stderr_text;
};

// The program folder of the build (KORVANE_BIN_DIR, set by CTest).
std::filesystem::path bin_dir();

// `tool` is a file name in bin_dir(); `args` are passed as they are (no shell).
// An empty stdin_path gives /dev/null; an empty stdout_path discards stdout.
ToolRun run_tool(const std::string& tool, const std::vector<std::string>& args,
                 const std::filesystem::path& stdin_path,
                 const std::filesystem::path& stdout_path);

// A fresh temporary folder for one test, removed by the destructor.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace sutools::testing
