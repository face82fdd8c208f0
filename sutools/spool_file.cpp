#include "sutools/spool_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace sutools {

std::optional<uint64_t> regular_file_offset(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const off_t offset = ::lseek(fd, 0, SEEK_CUR);
  if (offset < 0) return std::nullopt;
  return static_cast<uint64_t>(offset);
}

korvane::Result<korvane::FileHandle> create_spool_file() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) folder = "/tmp";
  std::string name = (folder / "korvane-spool-XXXXXX").string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return korvane::fail(korvane::ErrorCode::kOpenFailed, folder.string());
  ::unlink(name.c_str());
  return korvane::FileHandle(fd);
}

}  // namespace sutools
