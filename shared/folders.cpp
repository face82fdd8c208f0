#include "shared/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace korvane {
namespace {

namespace fs = std::filesystem;

// The variable's value; empty when it is unset or empty.
std::string env_text(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// $HOME, else the home folder of the user's account entry; empty when
// neither is known.
fs::path home_folder() {
  std::string home = env_text("HOME");
  if (!home.empty()) return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir) {
    return found->pw_dir;
  }
  return {};
}

// An XDG base folder: the variable when it holds an absolute path, else
// home / fallback.
fs::path xdg_folder(const char* name, const char* fallback) {
  fs::path value = env_text(name);
  if (!value.empty() && value.is_absolute()) return value;
  fs::path home = home_folder();
  return home.empty() ? fs::path() : home / fallback;
}

}  // namespace

fs::path settings_folder() {
  std::string windir = env_text("KORVANE_WINDIR");
  if (!windir.empty()) return windir;
  fs::path config = xdg_folder("XDG_CONFIG_HOME", ".config");
  return config.empty() ? fs::path() : config / "korvane";
}

fs::path settings_file(std::string_view name) {
  return settings_folder() / fs::path(name);
}

fs::path work_folder() {
  fs::path data = xdg_folder("XDG_DATA_HOME", ".local/share");
  return data.empty() ? fs::path() : data / "korvane";
}

fs::path program_folder() {
  std::string bin_dir = env_text("KORVANE_BIN_DIR");
  if (!bin_dir.empty()) return bin_dir;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path();
}

Result<fs::path> writable_folder_for_outputs() {
  fs::path program = program_folder();
  std::error_code ec;
  if (!program.empty() && fs::is_directory(program, ec) &&
      ::access(program.c_str(), W_OK | X_OK) == 0) {
    return program;
  }
  fs::path work = work_folder();
  if (work.empty()) return fail(ErrorCode::kWriteFailed, "work folder");
  fs::create_directories(work, ec);
  if (ec || !fs::is_directory(work, ec)) return fail(ErrorCode::kWriteFailed, work.string());
  return work;
}

}  // namespace korvane
