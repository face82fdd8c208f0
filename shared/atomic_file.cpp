#include "shared/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <system_error>

#include "shared/su_file.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Attempts at a free temporary name before giving up: another process would
// have to hold every one of them.
constexpr int kNameAttempts = 100;

std::string reason_text(const fs::path& path, std::string_view reason) {
  return path.string() + ": " + std::string(reason);
}

// A name beside `target` that no other writer of this process or another one
// picks at the same time.
fs::path temporary_beside(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  const std::string name = "." + target.filename().string() + ".tmp" + std::to_string(::getpid()) +
                           "-" + std::to_string(counter++);
  return target.parent_path() / name;
}

// Creates a new temporary file beside `target`; its path goes to `temp`.
Result<FileHandle> create_temporary(const fs::path& target, fs::perms create_mode, fs::path& temp) {
  const auto mode = static_cast<mode_t>(create_mode & fs::perms::mask);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temp = temporary_beside(target);
    int fd = -1;
    do {
      fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) return FileHandle(fd);
    if (errno != EEXIST) return fail(ErrorCode::kOpenFailed, std::strerror(errno));
  }
  return fail(ErrorCode::kOpenFailed, "no free temporary name");
}

// Writes, flushes and closes the temporary file and renames it over `target`.
Status finish_temporary(FileHandle& file, const fs::path& temp, const fs::path& target,
                        std::string_view bytes, std::optional<fs::perms> perms) {
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (Status written = write_all(file.fd(), data); !written) return written;
  if (perms && ::fchmod(file.fd(), static_cast<mode_t>(*perms & fs::perms::mask)) != 0) {
    return fail(ErrorCode::kWriteFailed, std::string("chmod: ") + std::strerror(errno));
  }
  if (Status synced = sync_file(file.fd()); !synced) return synced;
  if (Status closed = file.close(); !closed) return closed;
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    return fail(ErrorCode::kWriteFailed, std::string("rename: ") + std::strerror(errno));
  }
  return {};
}

}  // namespace

Status write_file_atomically(const fs::path& path, std::string_view bytes,
                             const AtomicWriteOptions& options) {
  if (path.empty() || !path.has_filename() || path.native().find('\0') != std::string::npos) {
    return fail(ErrorCode::kInvalidArgument, path.string());
  }
  std::error_code ec;
  fs::path target = path;
  if (options.follow_links && fs::is_symlink(path, ec)) {
    target = fs::weakly_canonical(path, ec);
    if (ec) return fail(ErrorCode::kOpenFailed, reason_text(path, ec.message()));
  }
  if (options.create_folders && target.has_parent_path()) {
    // A folder that cannot be made shows as a temporary file that cannot be.
    fs::create_directories(target.parent_path(), ec);
  }
  std::optional<fs::perms> perms = options.mode;
  if (!perms && options.keep_permissions) {
    const fs::file_status old_status = fs::status(target, ec);
    if (!ec && fs::is_regular_file(old_status)) perms = old_status.permissions();
  }

  fs::path temp;
  Result<FileHandle> file = create_temporary(target, options.create_mode, temp);
  if (!file) return fail(ErrorCode::kOpenFailed, reason_text(path, file.error().detail));
  if (Status done = finish_temporary(*file, temp, target, bytes, perms); !done) {
    ::unlink(temp.c_str());
    return fail(ErrorCode::kWriteFailed, reason_text(path, done.error().detail));
  }
  return {};
}

}  // namespace korvane
