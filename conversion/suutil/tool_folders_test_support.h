#pragma once
// For the window tests that run the suite's tools: a program folder of the
// test's own (its work files land there), and a settings file of its own
// whose Directory1 is the folder of the built tools.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "shared/test_support.h"

namespace conversion::tool_testing {

class ToolFolders {
 public:
  // `with_tools` false leaves Directory1 empty: only the program folder holds
  // programs.
  explicit ToolFolders(const std::string& prefix, bool with_tools = true)
      : program_(prefix + " bin"), settings_(prefix + "-ini") {
    env_.set("KORVANE_BIN_DIR", program_.path().c_str());
    env_.set("KORVANE_WINDIR", settings_.path().c_str());
    std::ofstream(settings_ / "Korvan32.INI")
        << "[KORVANE]\r\n"
        << (with_tools ? "Directory1=" + tools_.string() + "/\r\n" : std::string());
  }

  const std::filesystem::path& program() const { return program_.path(); }

 private:
  const std::filesystem::path tools_ = korvane::test_support::build_program_folder();
  korvane::test_support::TempFolder program_;
  korvane::test_support::TempFolder settings_;
  korvane::test_support::EnvGuard env_;
};

}  // namespace conversion::tool_testing
