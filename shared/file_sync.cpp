#include "shared/file_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace korvane {

Status sync_path(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return fail(ErrorCode::kOpenFailed, path.string() + ": " + std::strerror(errno));
  }
  const bool folder = std::filesystem::is_directory(path);
  Status synced;
  if (::fsync(fd) != 0 && !(folder && errno == EINVAL)) {
    synced = fail(ErrorCode::kWriteFailed, path.string() + ": fsync: " + std::strerror(errno));
  }
  ::close(fd);
  return synced;
}

}  // namespace korvane
