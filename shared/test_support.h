#pragma once
// Helpers of the suite's tests: the build's program folder, a private
// temporary folder, environment variables set for one test, a disk that
// fills up, and whole files written and read byte for byte.
// Standard C++ and GoogleTest only, so that core, platform and tool tests can
// all link it; never linked by a program.

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvane::test_support {

// The program folder of the build (where the programs, the tools and the
// manuals are built): $KORVANE_BIN_DIR when it is set and not empty, else
// the folder CMake compiled in. So a test executable run alone, outside
// CTest, finds the same folder as under CTest.
std::filesystem::path build_program_folder();

// Sets KORVANE_BIN_DIR to build_program_folder() when it is unset or empty,
// so that the code under test (shared/folders program_folder) finds the
// build's programs too; the test mains call it first.
void use_build_program_folder();

// Where a test keeps a picture (or a printed page) for a person to look at:
// `name` in the folder KORVANE_SCREENSHOTS names, made when missing. No value
// when the variable is unset or empty: the test keeps no picture. Every
// test of the suite that keeps pictures asks here, so one variable gathers
// them all.
std::optional<std::filesystem::path> screenshot_path(std::string_view name);

// `program` as it is; a program that is missing or not executable fails the
// running test with its path (the test goes on). For the tools a test takes
// from build_program_folder().
const std::filesystem::path& require_program(const std::filesystem::path& program);

// A fresh folder under the system's temporary folder, made by the constructor
// ("<prefix>-XXXXXX", private to the user) and removed with everything in it
// by the destructor. Rights a test took away from the folder or from folders
// inside it are given back first, so a test of a read-only folder still
// leaves nothing behind. Throws std::runtime_error when no folder can be made,
// which fails the test that wanted it.
class TempFolder {
 public:
  explicit TempFolder(std::string_view prefix = "korvane-test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Sets environment variables for one test; the destructor puts back every
// value it changed (unset ones unset), the last change first.
class EnvGuard {
 public:
  EnvGuard() = default;
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;
  ~EnvGuard();

  // nullptr unsets the variable.
  void set(const char* name, const char* value);

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Points the desktop's MIME data, applications and defaults at folders under
// `root` (data/, config/, system/, all created) and clears the variables that
// would hand association questions to a desktop environment, so that a test
// decides which program the desktop associates with a file type.
void use_fixture_desktop(EnvGuard& env, const std::filesystem::path& root);

// While it lives, no file of this process can grow beyond `bytes`: a write
// past the limit fails (EFBIG) instead of ending the process, as on a disk
// that fills up during a save. A limit that cannot be set fails the test.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  struct sigaction old_action_ {};
  rlimit old_limit_{};
  bool set_ = false;
};

// A character device for a test of what a writer does with one: the null
// device (takes every byte) or the full device (every write fails with
// ENOSPC). A node of its own is made in `folder` when this process may make
// one (root); otherwise the system's /dev/null or /dev/full, which a user who
// may make no node cannot replace either. Empty when neither is possible: the
// test then skips that case.
enum class TestDevice { kNull, kFull };
std::filesystem::path test_device(const std::filesystem::path& folder, TestDevice kind);

// A Unix socket bound at `path` for the test's lifetime (a name no file can
// be opened at); fails the test when it cannot be made.
class BoundSocket {
 public:
  explicit BoundSocket(const std::filesystem::path& path);
  ~BoundSocket();
  BoundSocket(const BoundSocket&) = delete;
  BoundSocket& operator=(const BoundSocket&) = delete;

 private:
  int fd_ = -1;
};

// The id of a process that ran and has ended (a child made and waited for),
// for tests of what is left behind by a killed process.
int ended_process_id();

// The bytes of the file; empty when it is missing or cannot be read.
std::string read_file(const std::filesystem::path& path);

// Writes `bytes` as the whole file, replacing what was there. A file that
// cannot be written fails the running test (the test goes on).
void write_file(const std::filesystem::path& path, std::string_view bytes);

// Names of the entries of `folder` (files, folders, links), in byte order;
// empty when it cannot be read.
std::vector<std::string> folder_entries(const std::filesystem::path& folder);

// Every entry of `folder` (not its subfolders' contents) with the bytes of
// the regular files (empty for the other entries), in name order, so that a test can tell that a
// refused write left the folder exactly as it was: no file changed, none added or removed.
std::vector<std::pair<std::string, std::string>> folder_contents(
    const std::filesystem::path& folder);

// The lines of `text` split at CR LF, without their line ends; a last line
// without one is kept, and an empty text has no lines.
std::vector<std::string> crlf_lines(std::string_view text);

}  // namespace korvane::test_support
