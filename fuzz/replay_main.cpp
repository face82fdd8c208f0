// Runs a fuzz target once on every input it is given, without libFuzzer: the
// seed corpus and the regression inputs replayed by CTest in the builds that
// have no libFuzzer (gcc). Arguments are files or folders (walked, in name
// order); a missing folder counts as empty, since most targets have no
// regression input. A reader that crashes stops the process, and the
// sanitizer's death callback names the input first.

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
// Present only in the sanitizer builds.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace {

std::string current_input;

void name_current_input() {
  std::fprintf(stderr, "fuzz replay: failed on input %s\n", current_input.c_str());
}

void name_input_and_stop(int signal) {
  name_current_input();
  std::_Exit(128 + signal);
}

std::vector<std::filesystem::path> inputs_of(const std::filesystem::path& argument) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  if (std::filesystem::is_directory(argument, error)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argument)) {
      if (entry.is_regular_file()) found.push_back(entry.path());
    }
  } else if (std::filesystem::exists(argument, error)) {
    found.push_back(argument);
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
  // A failed check or an uncaught exception aborts; the sanitizers report
  // their own faults (and catch SIGSEGV themselves, so it is left to them).
  std::signal(SIGABRT, name_input_and_stop);
  if (__sanitizer_set_death_callback != nullptr) {
    __sanitizer_set_death_callback(name_current_input);
  } else {
    std::signal(SIGSEGV, name_input_and_stop);
    std::signal(SIGBUS, name_input_and_stop);
    std::signal(SIGFPE, name_input_and_stop);
  }
  size_t replayed = 0;
  for (int i = 1; i < argc; ++i) {
    for (const std::filesystem::path& path : inputs_of(argv[i])) {
      std::ifstream in(path, std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
      current_input = path.string();
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      ++replayed;
    }
  }
  std::fprintf(stderr, "fuzz replay: %zu inputs replayed\n", replayed);
  return 0;
}
