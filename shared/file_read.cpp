#include "shared/file_read.h"

#include <span>
#include <system_error>

#include "shared/su_file.h"

namespace korvane {

Result<std::string> read_whole_file(const std::filesystem::path& path, uint64_t max_bytes) {
  // Looked at before opening: opening a pipe for reading waits for a writer.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!ec && status.type() != std::filesystem::file_type::regular &&
      status.type() != std::filesystem::file_type::not_found) {
    return fail(ErrorCode::kOpenFailed, path.string() + ": not a regular file");
  }
  Result<FileHandle> file = open_existing_file(path, FileAccess::kReadOnly);
  if (!file) return Failure{file.error()};
  Result<uint64_t> length = file_length(file->fd());
  if (!length) return Failure{length.error()};
  if (*length > max_bytes) {
    return fail(ErrorCode::kOutOfRange,
                path.string() + ": larger than " + std::to_string(max_bytes) + " bytes");
  }
  // The length is only a first guess: a file that grows while it is read is
  // read up to the limit.
  std::string bytes(static_cast<size_t>(*length), '\0');
  size_t filled = 0;
  while (true) {
    if (filled == bytes.size()) {
      if (bytes.size() >= max_bytes) {
        char probe = 0;
        Result<size_t> more =
            read_some(file->fd(), std::span(reinterpret_cast<uint8_t*>(&probe), 1));
        if (!more) return fail(ErrorCode::kReadFailed, path.string() + ": " + more.error().detail);
        if (*more == 0) break;
        return fail(ErrorCode::kOutOfRange,
                    path.string() + ": larger than " + std::to_string(max_bytes) + " bytes");
      }
      bytes.resize(static_cast<size_t>(std::min<uint64_t>(max_bytes, bytes.size() + 4096)));
    }
    std::span<uint8_t> room(reinterpret_cast<uint8_t*>(bytes.data()) + filled,
                            bytes.size() - filled);
    Result<size_t> got = read_some(file->fd(), room);
    if (!got) return fail(ErrorCode::kReadFailed, path.string() + ": " + got.error().detail);
    if (*got == 0) break;
    filled += *got;
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace korvane
