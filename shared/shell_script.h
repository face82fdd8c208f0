#pragma once
// POSIX shell scripts that stand in for the suite's batch files.
//
// Every word a script holds (program, argument, redirected file, folder) is
// written single-quoted, so no file name or typed value can change what a
// command does: no word splitting, no globbing, no expansion, no second
// command. The script is run later with `/bin/sh script` (platform/process).
//
// Conventions: paths and words are UTF-8 bytes, passed through unchanged.
// Line ends are LF (the shell reads no CR LF). Like a batch file, a script
// goes on after a failing command unless asked to stop; its exit status is
// the status of its last command (of a pipeline: of the pipeline's last
// command).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/result.h"

namespace korvane {

// The word as one single-quoted shell word: it's -> 'it'\''s', empty -> ''.
// Any byte but NUL passes unchanged; a word holding NUL cannot reach a program
// through its argument list (ShellScript refuses it).
std::string sh_quote(std::string_view word);

// One command of a script line.
struct ShellCommand {
  std::vector<std::string> argv = {};           // program first; must not be empty
  std::optional<std::string> input_file = {};   // "< file" when set (an empty name stays empty)
  std::optional<std::string> output_file = {};  // "> file" when set; the file is emptied first
};

struct ShellScriptOptions {
  // Writes "set -e": the script ends at the first failing command. Off by
  // default, as a batch file ran every line after a failure.
  bool stop_at_first_failure = false;
};

// Builds a script line by line. A bad request (an empty command, a NUL byte in
// a word, a pipeline whose output file is also its input file) adds nothing
// and is kept as the builder's status; write() then refuses to write.
class ShellScript {
 public:
  explicit ShellScript(ShellScriptOptions options = {});

  // "# text"; line breaks in the text become blanks so that the comment stays
  // one line and cannot start a command.
  ShellScript& comment(std::string_view text);

  // "cd -- 'folder' || exit": the later lines never run in the wrong folder.
  ShellScript& cd(std::string_view folder);

  // One command, with its redirections.
  ShellScript& command(ShellCommand command);

  // Commands joined by "|", each reading the previous one's output. Refused
  // when an output file names the same file as an input file of the same
  // pipeline: the shell would empty that input before it is read.
  ShellScript& pipeline(std::vector<ShellCommand> commands);

  // First request refused, or success.
  const Status& status() const { return status_; }

  // The whole script: "#!/bin/sh", then "set -e" when asked, then the lines.
  std::string text() const;

  // Writes text() to path with mode 0755, through a temporary file in the same
  // folder renamed over any earlier script, so a reader sees the old or the new
  // script, never half of one. Fails with the builder's status when a request
  // was refused (nothing is written), kWriteFailed (detail: path) otherwise.
  Status write(const std::filesystem::path& path) const;

 private:
  void refuse(ErrorCode code, std::string detail);

  ShellScriptOptions options_;
  std::vector<std::string> lines_;
  Status status_;
};

// Full path of the Seismic Unix tool `name` ("suwind", "SEGYREAD"): the first
// executable file of that name in the program folder, its `bin` subfolder, or
// the folder `directory1` (settings key Directory1), in that order. The name is
// matched exactly first, then without regard to case, since the suite calls
// its tools in capitals. An empty folder is skipped; nullopt when none holds it
// or when the name is empty or holds a "/".
std::optional<std::filesystem::path> find_su_tool(std::string_view name,
                                                  const std::filesystem::path& program_folder,
                                                  std::string_view directory1);

// find_su_tool in the program folder of the running program (shared/folders).
std::optional<std::filesystem::path> find_su_tool(std::string_view name,
                                                  std::string_view directory1);

}  // namespace korvane
