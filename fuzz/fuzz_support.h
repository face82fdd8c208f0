#pragma once
// Helpers of the fuzz targets: the bytes of one input as the readers meet
// them (a file, a list of words), and the check that stops a run when a
// reader breaks a promise of its header.
//
// Every target defines LLVMFuzzerTestOneInput. Under the fuzz preset
// libFuzzer calls it; in the other builds replay_main.cpp calls it once for
// every file of the seed corpus and of fuzz/regressions/<target>/.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::fuzz {

// The input as text (bytes unchanged, NULs included).
inline std::string_view as_text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own, made on first use and removed when the
// process ends normally; never a fixed name.
const std::filesystem::path& scratch_folder();

// Writes `bytes` to `name` inside scratch_folder() (replacing what an earlier
// input left there) and returns the full path.
std::filesystem::path write_scratch_file(std::string_view name, std::span<const uint8_t> bytes);
std::filesystem::path write_scratch_file(std::string_view name, std::string_view bytes);

// Cuts an input into its first part and the rest at the first occurrence of
// `separator`; the rest is empty when there is none.
struct SplitInput {
  std::string_view head;
  std::string_view tail;
};
SplitInput split_once(std::string_view text, std::string_view separator);

// Words of a command line: the text cut at NUL bytes and line feeds (so a
// word may hold blanks, as an argument does).
std::vector<std::string> command_words(std::string_view text);

// Stops the run with a message naming the broken promise: the input is then
// kept as a crash by libFuzzer, and the replay fails naming it.
[[noreturn]] void broken_promise(std::string_view what);
inline void expect(bool condition, std::string_view what) {
  if (!condition) broken_promise(what);
}

// Sends the standard output to /dev/null for the rest of the process: the
// tool bodies write their SU stream there.
void discard_standard_output();

// Runs a tool's main on the words (words[0] the program) and checks that it
// ends as every tool does: 0, or 1 after a one-line error.
void run_tool(int (*tool_main)(int argc, char** argv), std::vector<std::string> words);

// The input of a tool target (su_tool_fuzz.cpp): the tool's command words, a
// side file that the words name as "@" (sushw infile=, suxcor sufile=,
// segywrite hfile=) and the tool's standard input. Encoded as a 2-byte and a
// 4-byte little-endian length before the words and the side file, the rest
// being the standard input; a length beyond the bytes left takes what is
// left, so every input decodes.
struct ToolInput {
  std::string_view words;  // cut by command_words()
  std::string_view side;
  std::string_view input;
};
ToolInput decode_tool_input(std::string_view bytes);
std::string encode_tool_input(std::string_view words, std::string_view side,
                              std::string_view input);

}  // namespace korvane::fuzz
