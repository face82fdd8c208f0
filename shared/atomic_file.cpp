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
#include <utility>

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

}  // namespace

namespace {

// A regular file at `path` that is marked read-only or that this user may not
// write: kWriteFailed ("path: reason").
Status check_not_read_only(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::is_regular_file(status)) return {};
  const bool marked = (status.permissions() & fs::perms::owner_write) == fs::perms::none;
  if (!marked && ::access(path.c_str(), W_OK) == 0) return {};
  return fail(ErrorCode::kWriteFailed,
              path.string() + ": " + std::strerror(marked ? EACCES : errno));
}

}  // namespace

Result<OutputFile> OutputFile::create(const fs::path& path, const AtomicWriteOptions& options) {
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
  if (options.refuse_read_only) {
    if (Status writable = check_not_read_only(target); !writable) return Failure{writable.error()};
  }
  std::optional<fs::perms> perms = options.mode;
  if (!perms && options.keep_permissions) {
    const fs::file_status old_status = fs::status(target, ec);
    if (!ec && fs::is_regular_file(old_status)) perms = old_status.permissions();
  }
  fs::path temp;
  Result<FileHandle> file = create_temporary(target, options.create_mode, temp);
  if (!file) return fail(ErrorCode::kOpenFailed, reason_text(path, file.error().detail));
  return OutputFile(std::move(*file), std::move(target), std::move(temp), perms);
}

OutputFile::OutputFile(FileHandle file, fs::path target, fs::path temporary,
                       std::optional<fs::perms> perms)
    : file_(std::move(file)),
      target_(std::move(target)),
      temporary_(std::move(temporary)),
      perms_(perms) {}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : file_(std::move(other.file_)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      perms_(other.perms_),
      done_(std::exchange(other.done_, true)) {}

OutputFile::~OutputFile() {
  if (done_) return;
  file_ = FileHandle();
  ::unlink(temporary_.c_str());
}

Failure OutputFile::with_output(const Error& error) const {
  return fail(error.code, reason_text(target_, error.detail));
}

Status OutputFile::write(std::span<const uint8_t> bytes) {
  if (done_) return fail(ErrorCode::kInvalidArgument, reason_text(target_, "already saved"));
  if (Status written = write_all(file_.fd(), bytes); !written) {
    return fail(ErrorCode::kWriteFailed, reason_text(target_, written.error().detail));
  }
  return {};
}

Status OutputFile::write_at(uint64_t offset, std::span<const uint8_t> bytes) {
  if (done_) return fail(ErrorCode::kInvalidArgument, reason_text(target_, "already saved"));
  if (Status written = pwrite_all(file_.fd(), bytes, offset); !written) {
    return fail(ErrorCode::kWriteFailed, reason_text(target_, written.error().detail));
  }
  return {};
}

Status OutputFile::commit() {
  if (done_) return fail(ErrorCode::kInvalidArgument, reason_text(target_, "already saved"));
  auto failed = [&](const std::string& reason) {
    return fail(ErrorCode::kWriteFailed, reason_text(target_, reason));
  };
  if (perms_ && ::fchmod(file_.fd(), static_cast<mode_t>(*perms_ & fs::perms::mask)) != 0) {
    return failed(std::string("chmod: ") + std::strerror(errno));
  }
  if (Status synced = sync_file(file_.fd()); !synced) return failed(synced.error().detail);
  if (Status closed = file_.close(); !closed) return failed(closed.error().detail);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    return failed(std::string("rename: ") + std::strerror(errno));
  }
  done_ = true;
  return {};
}

Status write_file_atomically(const fs::path& path, std::string_view bytes,
                             const AtomicWriteOptions& options) {
  Result<OutputFile> file = OutputFile::create(path, options);
  if (!file) return Failure{file.error()};
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (Status written = file->write(data); !written) return written;
  return file->commit();
}

}  // namespace korvane
