#include "sutools/tool_main.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

namespace sutools {

int tool_main(int argc, char** argv, const ToolInfo& info,
              const std::function<int(const ToolArgs&)>& body) {
  try {
    ToolArgs args = ToolArgs::parse(argc, argv);
    bool tty_in = isatty(STDIN_FILENO) != 0;
    if (args.empty() && (tty_in || !info.needs_stdin)) {
      std::fwrite(info.selfdoc.data(), 1, info.selfdoc.size(), stderr);
      return 1;
    }
    if (info.needs_stdin && tty_in) {
      throw ToolError("standard input is a terminal: redirect an SU file into it");
    }
    return body(args);
  } catch (const std::exception& e) {
    std::string line = std::string(info.name) + ": " + e.what() + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return 1;
  }
}

}  // namespace sutools
