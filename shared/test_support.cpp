#include "shared/test_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace korvane::test_support {
namespace {

namespace fs = std::filesystem;

// Gives the owner every right on `folder` and on the folders inside it, so
// that everything in them can be removed.
void give_back_rights(const fs::path& folder) {
  std::error_code ec;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory(ec) && !it->is_symlink(ec)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
  }
}

}  // namespace

fs::path build_program_folder() {
  const char* folder = std::getenv("KORVANE_BIN_DIR");
  if (folder != nullptr && *folder != '\0') return folder;
  return KORVANE_BUILD_BIN_DIR;
}

void use_build_program_folder() {
  const char* folder = std::getenv("KORVANE_BIN_DIR");
  if (folder != nullptr && *folder != '\0') return;
  ::setenv("KORVANE_BIN_DIR", build_program_folder().c_str(), 1);
}

std::optional<std::filesystem::path> screenshot_path(std::string_view name) {
  const char* folder = std::getenv("KORVANE_SCREENSHOTS");
  if (folder == nullptr || *folder == '\0') return std::nullopt;
  std::error_code ignored;  // a folder that cannot be made fails the picture's save
  std::filesystem::create_directories(folder, ignored);
  return std::filesystem::path(folder) / name;
}

const fs::path& require_program(const fs::path& program) {
  std::error_code ec;
  if (!fs::is_regular_file(program, ec) || ::access(program.c_str(), X_OK) != 0) {
    ADD_FAILURE() << "no program " << program.string() << " in the build";
  }
  return program;
}

TempFolder::TempFolder(std::string_view prefix) {
  std::error_code ec;
  const fs::path root = fs::temp_directory_path(ec);
  if (ec) throw std::runtime_error("no temporary folder: " + ec.message());
  std::string templ = (root / (std::string(prefix) + "-XXXXXX")).string();
  if (::mkdtemp(templ.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder in " + root.string());
  }
  path_ = templ;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
  if (!ec) return;
  give_back_rights(path_);
  fs::remove_all(path_, ec);
}

fs::path test_device(const fs::path& folder, TestDevice kind) {
  const bool full = kind == TestDevice::kFull;
  const fs::path own = folder / (full ? "full" : "null");
  if (::mknod(own.c_str(), S_IFCHR | 0666, makedev(1, full ? 7 : 3)) == 0) return own;
  const fs::path system = full ? "/dev/full" : "/dev/null";
  struct stat info {};
  const bool is_device = ::stat(system.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
  if (is_device && ::access("/dev", W_OK) != 0) return system;
  return {};
}

BoundSocket::BoundSocket(const fs::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.native().size() >= sizeof(address.sun_path)) {
    ADD_FAILURE() << "socket path too long: " << path;
    return;
  }
  std::copy(path.native().begin(), path.native().end(), address.sun_path);
  fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    ADD_FAILURE() << "cannot bind a socket at " << path;
  }
}

BoundSocket::~BoundSocket() {
  if (fd_ >= 0) ::close(fd_);
}

int ended_process_id() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return 0;
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

EnvGuard::~EnvGuard() {
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->second) {
      ::setenv(it->first.c_str(), it->second->c_str(), 1);
    } else {
      ::unsetenv(it->first.c_str());
    }
  }
}

void EnvGuard::set(const char* name, const char* value) {
  const char* old = std::getenv(name);
  saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  if (value) {
    ::setenv(name, value, 1);
  } else {
    ::unsetenv(name);
  }
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  if (::sigaction(SIGXFSZ, &ignore, &old_action_) != 0) {
    ADD_FAILURE() << "cannot ignore SIGXFSZ";
    return;
  }
  if (::getrlimit(RLIMIT_FSIZE, &old_limit_) != 0) {
    ::sigaction(SIGXFSZ, &old_action_, nullptr);
    ADD_FAILURE() << "cannot read the file size limit";
    return;
  }
  rlimit small = old_limit_;
  small.rlim_cur = static_cast<rlim_t>(bytes);
  if (::setrlimit(RLIMIT_FSIZE, &small) != 0) {
    ::sigaction(SIGXFSZ, &old_action_, nullptr);
    ADD_FAILURE() << "cannot limit the file size";
    return;
  }
  set_ = true;
}

FileSizeLimit::~FileSizeLimit() {
  if (!set_) return;
  ::setrlimit(RLIMIT_FSIZE, &old_limit_);
  ::sigaction(SIGXFSZ, &old_action_, nullptr);
}

void use_fixture_desktop(EnvGuard& env, const fs::path& root) {
  env.set("XDG_DATA_HOME", (root / "data").c_str());
  env.set("XDG_DATA_DIRS", (root / "system").c_str());
  env.set("XDG_CONFIG_HOME", (root / "config").c_str());
  env.set("XDG_CONFIG_DIRS", (root / "system").c_str());
  for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                           "GNOME_DESKTOP_SESSION_ID", "XDG_SESSION_DESKTOP"}) {
    env.set(name, nullptr);
  }
  for (const char* sub : {"system", "data/mime", "data/applications", "config"}) {
    fs::create_directories(root / sub);
  }
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::vector<std::string> folder_entries(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::pair<std::string, std::string>> folder_contents(const fs::path& folder) {
  std::vector<std::pair<std::string, std::string>> contents;
  for (const std::string& name : folder_entries(folder)) {
    std::error_code ec;
    const bool file = fs::is_regular_file(folder / name, ec);
    contents.emplace_back(name, file ? read_file(folder / name) : std::string());
  }
  return contents;
}

std::vector<std::string> crlf_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 2;
  }
  return lines;
}

}  // namespace korvane::test_support
