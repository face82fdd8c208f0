#include "shared/file_tests.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "shared/text_util.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// A NUL byte would cut the name short at the system call and test another file.
bool is_regular(const fs::path& path) {
  if (path.native().find('\0') != std::string::npos) return false;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool file_exists(const fs::path& path) {
  const std::string name = path.filename().string();
  if (name.empty() || name.front() == '.') return false;
  return is_regular(path);
}

bool is_executable_file(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

int16_t FileExists(std::string_view path) {
  return file_exists(fs::path(path)) ? 1 : 0;
}

fs::path side_file_name(const fs::path& path, std::string_view new_ext) {
  std::string name = path.filename().string();
  if (name.empty() || name == "." || name == "..") return {};
  if (!new_ext.empty() && new_ext.front() == '.') new_ext.remove_prefix(1);
  std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  name += '.';
  name += new_ext;
  return path.parent_path() / name;
}

std::optional<fs::path> find_file_nocase(const fs::path& path) {
  const std::string name = path.filename().string();
  if (name.empty()) return std::nullopt;
  if (is_regular(path)) return path;
  const fs::path folder = path.parent_path();
  std::error_code ec;
  fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) return std::nullopt;
  std::optional<std::string> best;
  for (; entries != fs::directory_iterator(); entries.increment(ec)) {
    std::string candidate = entries->path().filename().string();
    if (same_nocase(candidate, name) && (!best || candidate < *best) &&
        is_regular(folder / candidate)) {
      best = std::move(candidate);
    }
  }
  if (ec) return std::nullopt;
  if (!best) return std::nullopt;
  return folder / *best;
}

std::optional<fs::path> find_side_file(const fs::path& path, std::string_view ext) {
  fs::path side = side_file_name(path, ext);
  if (side.empty()) return std::nullopt;
  return find_file_nocase(side);
}

bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::equivalent(a, b, error) && !error) return true;
  const auto full = [](const fs::path& path) {
    std::error_code failed;
    fs::path absolute = fs::absolute(path, failed);
    if (failed) return path.lexically_normal();
    fs::path resolved = fs::weakly_canonical(absolute, failed);
    return failed ? absolute.lexically_normal() : resolved;
  };
  return full(a) == full(b);
}

}  // namespace korvane
