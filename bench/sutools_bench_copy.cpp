// The baseline of bench/sutools_bench: standard input copied to standard
// output and nothing else, in a process of a tool's weight. It is built as
// the tools are (the tools' front end and libraries, no benchmark library)
// and moves the bytes as they do, in blocks of kBlockBytes with the pipes
// raised to that size, so that a tool at 100 % of it costs no more than
// passing its input on.
#include <unistd.h>

#include <span>
#include <vector>

#include "shared/su_file.h"
#include "sutools/tool_io.h"
#include "sutools/tool_main.h"

namespace {

constexpr std::string_view kSelfdoc =
    " SUTOOLS_BENCH_COPY - copy standard input to standard output in 1 MiB blocks\n"
    "\n"
    " sutools_bench_copy <stdin >stdout\n";

int run(const sutools::ToolArgs&) {
  korvane::raise_pipe_capacity(STDIN_FILENO);
  korvane::raise_pipe_capacity(STDOUT_FILENO);
  std::vector<uint8_t> buffer(korvane::kBlockBytes);
  for (;;) {
    korvane::Result<size_t> n = korvane::read_some(STDIN_FILENO, buffer);
    if (!n) throw sutools::ToolError(sutools::error_message(n.error()));
    if (*n == 0) return 0;
    sutools::check(korvane::write_all(STDOUT_FILENO, std::span(buffer.data(), *n)),
                   "standard output");
  }
}

}  // namespace

int main(int argc, char** argv) {
  return sutools::tool_main(
      argc, argv, sutools::ToolInfo{.name = "sutools_bench_copy", .selfdoc = kSelfdoc}, run);
}
