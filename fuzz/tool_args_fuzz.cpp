// The tools' parameters with par= files: any words and files give parameters
// or a ToolError, never a crash or a hang. The input is a par file, a blank
// line, then command words (one a line); "@" in either stands for the par
// file's own path, so that files naming themselves are tried too.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "sutools/tool_args.h"

namespace {

std::string with_own_path(std::string_view text, const std::string& path) {
  std::string out;
  for (char c : text) {
    if (c == '@') {
      out += path;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace sutools;
  const auto parts = korvane::fuzz::split_once(korvane::fuzz::as_text(data, size), "\n\n");
  const std::string path = (korvane::fuzz::scratch_folder() / "args.par").string();
  korvane::fuzz::write_scratch_file("args.par", with_own_path(parts.head, path));
  std::vector<std::string> words = korvane::fuzz::command_words(with_own_path(parts.tail, path));
  words.insert(words.begin(), "par=" + path);
  try {
    ToolArgs args = ToolArgs::parse(words);
    for (const char* name : {"key", "ns", "dt", "tmin", "f", "par"}) {
      (void)args.count(name);
      (void)args.strings(name);
      try {
        (void)args.integers(name);
      } catch (const ToolError&) {
      }
      try {
        (void)args.reals(name);
      } catch (const ToolError&) {
      }
    }
  } catch (const ToolError&) {
  }
  return 0;
}
