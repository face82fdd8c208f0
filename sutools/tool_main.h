#pragma once
// Front end shared by every tool: self-documentation, the standard streams,
// error reporting and the exit status.

#include <functional>
#include <string_view>

#include "sutools/tool_args.h"

namespace sutools {

// Runs `body` with the parsed parameters and returns the process exit status:
//  - a standard stream that is closed (`tool <&-`) gets /dev/null first, so
//    that no file the tool opens takes its number; a tool that reads stdin
//    (`needs_stdin`) or writes stdout (`writes_stdout`) then stops with
//    "standard input is closed" / "standard output is closed", 1;
//  - no parameter at all and stdin a terminal: prints `selfdoc` to stderr, 1;
//  - ToolError or any std::exception from `body`: "<name>: <message>" on
//    stderr, 1 (the body removes any partial output it made);
//  - otherwise the body's own status, except that a pipe on stdout whose
//    reader closed it while output it had not read was still in it is not a
//    success: the tool dies by SIGPIPE, as when it writes after the close
//    (Seismic Unix's way), or, when SIGPIPE is ignored or blocked, says
//    "standard output: write error: Broken pipe ..." and returns 1.
// `needs_stdin` is false for tools that read no SU stream (segyread tape=...),
// which then document themselves only when run with no parameter at all.
struct ToolInfo {
  std::string_view name;
  std::string_view selfdoc;
  bool needs_stdin = true;
  bool writes_stdout = true;
};
int tool_main(int argc, char** argv, const ToolInfo& info,
              const std::function<int(const ToolArgs&)>& body);

}  // namespace sutools
