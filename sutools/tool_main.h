#pragma once
// Front end shared by every tool: self-documentation, error reporting and the
// exit status.

#include <functional>
#include <string_view>

#include "sutools/tool_args.h"

namespace sutools {

// Runs `body` with the parsed parameters and returns the process exit status:
//  - no parameter at all and stdin a terminal: prints `selfdoc` to stderr, 1;
//  - ToolError or any std::exception from `body`: "<name>: <message>" on
//    stderr, 1 (the body removes any partial output it made);
//  - otherwise the body's own status.
// `needs_stdin` is false for tools that read no SU stream (segyread tape=...),
// which then document themselves only when run with no parameter at all.
struct ToolInfo {
  std::string_view name;
  std::string_view selfdoc;
  bool needs_stdin = true;
};
int tool_main(int argc, char** argv, const ToolInfo& info,
              const std::function<int(const ToolArgs&)>& body);

}  // namespace sutools
