#include "fuzz/fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

// Prints through the sanitizer's own report channel, which libFuzzer keeps
// open when it closes the target's standard error; present only in the
// sanitizer builds.
extern "C" __attribute__((weak)) void __sanitizer_report_error_summary(const char* summary);

namespace korvane::fuzz {
namespace {

std::filesystem::path make_scratch_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvane-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) broken_promise("cannot make a scratch folder");
  return pattern;
}

void remove_scratch_folder() {
  std::error_code ignored;
  std::filesystem::remove_all(scratch_folder(), ignored);
}

}  // namespace

const std::filesystem::path& scratch_folder() {
  // Never destroyed, so that the exit handler still finds it.
  static const std::filesystem::path* const folder = [] {
    auto* made = new std::filesystem::path(make_scratch_folder());
    std::atexit(remove_scratch_folder);
    return made;
  }();
  return *folder;
}

std::filesystem::path write_scratch_file(std::string_view name, std::span<const uint8_t> bytes) {
  return write_scratch_file(
      name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::filesystem::path write_scratch_file(std::string_view name, std::string_view bytes) {
  std::filesystem::path path = scratch_folder() / std::string(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) broken_promise("cannot write the scratch file " + path.string());
  return path;
}

SplitInput split_once(std::string_view text, std::string_view separator) {
  size_t at = text.find(separator);
  if (at == std::string_view::npos) return {text, {}};
  return {text.substr(0, at), text.substr(at + separator.size())};
}

std::vector<std::string> command_words(std::string_view text) {
  std::vector<std::string> words;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\0' || text[i] == '\n') {
      if (i > start) words.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

void broken_promise(std::string_view what) {
  const std::string message = "broken promise: " + std::string(what);
  if (__sanitizer_report_error_summary != nullptr) {
    __sanitizer_report_error_summary(message.c_str());
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
  }
  std::abort();
}

void discard_standard_output() {
  std::fflush(stdout);
  int null = open("/dev/null", O_WRONLY);
  if (null < 0) broken_promise("cannot open /dev/null");
  dup2(null, STDOUT_FILENO);
  close(null);
}

void run_tool(int (*tool_main)(int argc, char** argv), std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int status = tool_main(static_cast<int>(words.size()), argv.data());
  expect(status == 0 || status == 1, "a tool ends with 0 or 1");
}

ToolInput decode_tool_input(std::string_view bytes) {
  auto length = [&bytes](size_t width) {
    size_t value = 0;
    for (size_t i = 0; i < width && i < bytes.size(); ++i) {
      value |= static_cast<size_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
    }
    bytes.remove_prefix(std::min(width, bytes.size()));
    return std::min(value, bytes.size());
  };
  ToolInput input;
  const size_t words = length(2);
  input.words = bytes.substr(0, words);
  bytes.remove_prefix(words);
  const size_t side = length(4);
  input.side = bytes.substr(0, side);
  bytes.remove_prefix(side);
  input.input = bytes;
  return input;
}

std::string encode_tool_input(std::string_view words, std::string_view side,
                              std::string_view input) {
  std::string bytes;
  auto put = [&bytes](size_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(words.size(), 2);
  bytes += words;
  put(side.size(), 4);
  bytes += side;
  bytes += input;
  return bytes;
}

}  // namespace korvane::fuzz
