// One Seismic Unix tool of the suite through its own main: any command words,
// side file and standard input give an SU stream (or a tape, or header files)
// or a one-line error, never a crash, a hang or a read past the bytes. Built
// once per tool (fuzz/CMakeLists.txt), with KORVANE_TOOL_NAME the tool and
// KORVANE_TOOL_MAIN the name its main is built under.
//
// The input is decoded by decode_tool_input (fuzz/fuzz_support.h). The tool
// runs in a folder of the target's own (its working folder for the run only,
// so that libFuzzer's own relative paths keep their meaning), emptied before
// each input, and "@" in
// a word stands for the side file's path. So that a word cannot reach any
// other file, words holding "/" and par= words (the tool_args target fuzzes
// par files) are dropped; so that no word asks for unbounded work, sustack's
// nrepeat= above 64 is dropped too.

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"

int KORVANE_TOOL_MAIN(int argc, char** argv);

namespace {

namespace fs = std::filesystem;

// Copies of one tool's output that a word may ask for at most.
constexpr int64_t kMostRepeats = 64;

const fs::path& run_folder() {
  static const fs::path folder = korvane::fuzz::scratch_folder() / "run";
  return folder;
}

void empty_run_folder() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(run_folder(), ec)) {
    std::error_code ignored;
    fs::remove_all(entry.path(), ignored);
  }
}

bool kept(std::string_view word) {
  if (word.find('/') != std::string_view::npos || word.starts_with("par=")) return false;
  if (word.starts_with("nrepeat=")) {
    const std::string_view value = word.substr(8);
    int64_t repeats = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), repeats);
    return error == std::errc() && end == value.data() + value.size() && repeats <= kMostRepeats;
  }
  return true;
}

std::string with_side_path(std::string_view word, const std::string& side) {
  std::string out;
  for (char c : word) {
    if (c == '@') {
      out += side;
    } else {
      out += c;
    }
  }
  return out;
}

// Makes `bytes` the standard input, read from its start.
void feed_standard_input(std::string_view bytes) {
  const fs::path path = korvane::fuzz::write_scratch_file("stdin", bytes);
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) korvane::fuzz::broken_promise("cannot open the scratch input");
  ::dup2(fd, STDIN_FILENO);
  ::close(fd);
}

}  // namespace

// The working folder for the life of the object.
class WorkingFolder {
 public:
  explicit WorkingFolder(const fs::path& folder) : old_(::open(".", O_RDONLY | O_DIRECTORY)) {
    if (old_ < 0 || ::chdir(folder.c_str()) != 0) {
      korvane::fuzz::broken_promise("cannot enter the run folder");
    }
  }
  ~WorkingFolder() {
    if (::fchdir(old_) != 0) korvane::fuzz::broken_promise("cannot leave the run folder");
    ::close(old_);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  int old_;
};

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  korvane::fuzz::discard_standard_output();
  std::error_code ec;
  fs::create_directories(run_folder(), ec);
  if (ec) korvane::fuzz::broken_promise("cannot make the run folder");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const korvane::fuzz::ToolInput input =
      korvane::fuzz::decode_tool_input(korvane::fuzz::as_text(data, size));
  empty_run_folder();
  const std::string side = korvane::fuzz::write_scratch_file("side", input.side).string();
  feed_standard_input(input.input);
  std::vector<std::string> words = {KORVANE_TOOL_NAME};
  for (const std::string& word : korvane::fuzz::command_words(input.words)) {
    if (kept(word)) words.push_back(with_side_path(word, side));
  }
  const WorkingFolder in_run_folder(run_folder());
  korvane::fuzz::run_tool(KORVANE_TOOL_MAIN, std::move(words));
  return 0;
}
