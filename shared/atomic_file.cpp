#include "shared/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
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

// When this process began, near enough (the library's start-up): a temporary
// file older than this was not made by this process's writers.
const fs::file_time_type kProcessStart = fs::file_time_type::clock::now();

std::string reason_text(const fs::path& path, std::string_view reason) {
  return path.string() + ": " + std::string(reason);
}

std::string temporary_prefix(const fs::path& target) {
  return "." + target.filename().string() + ".tmp";
}

// A name beside `target` that no other writer of this process or another one
// picks at the same time.
fs::path temporary_beside(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  const std::string name =
      temporary_prefix(target) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  return target.parent_path() / name;
}

// The process id in `name` when it is a temporary name of `prefix`
// ("<prefix><pid>-<n>", both whole numbers); nothing for any other name.
std::optional<pid_t> temporary_owner(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  const size_t dash = name.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) return std::nullopt;
  auto all_digits = [](std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!all_digits(name.substr(0, dash)) || !all_digits(name.substr(dash + 1))) return std::nullopt;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
  if (error != std::errc() || end != name.data() + dash || pid <= 0) return std::nullopt;
  return pid;
}

// Whether a process of this id runs (one of another user's counts).
bool process_runs(pid_t pid) {
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Removes the temporary files of `target` that a writer killed before its
// rename left: regular files of the temporary pattern whose process no
// longer runs and which are older than this process. Best effort: a folder
// that cannot be read, or a file that cannot be removed, is left.
void remove_stale_temporaries(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string prefix = temporary_prefix(target);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    const std::optional<pid_t> owner = temporary_owner(name, prefix);
    if (!owner || *owner == ::getpid() || process_runs(*owner)) continue;
    const fs::path path = folder / std::string(name);
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) continue;
    const fs::file_time_type written = fs::last_write_time(path, ec);
    if (ec || written >= kProcessStart) continue;
    ::unlink(path.c_str());
  }
  ::closedir(dir);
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

// What a save finds at its path, links followed.
enum class TargetKind { kNew, kRegular, kOther };
struct Target {
  fs::path path;  // the file to replace or make: a link's file, not the link
  TargetKind kind = TargetKind::kNew;
  bool is_fifo = false;
};

// The file a chain of links at `path` ends in (made when missing): each
// link's text taken as the system takes it, a relative one from the link's
// folder. kOpenFailed ("path: reason") for a chain that does not end.
Result<fs::path> file_named_by_links(const fs::path& path) {
  constexpr int kMostLinks = 40;  // the system's own limit
  fs::path at = path;
  std::error_code ec;
  for (int links = 0; links < kMostLinks; ++links) {
    if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
    const fs::path to = fs::read_symlink(at, ec);
    if (ec) return fail(ErrorCode::kOpenFailed, reason_text(path, ec.message()));
    at = to.is_absolute() ? to : at.parent_path() / to;
  }
  return fail(ErrorCode::kOpenFailed, reason_text(path, std::strerror(ELOOP)));
}

// The target of a save to `path`; kOpenFailed ("path: reason") for a folder
// and for a link that cannot be followed (a loop). A path that cannot be
// looked at (a missing folder, a file where a folder should be) is a new file,
// whose temporary file then fails with the system's reason.
Result<Target> find_target(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ELOOP)
      return fail(ErrorCode::kOpenFailed, reason_text(path, std::strerror(ELOOP)));
    Result<fs::path> named = file_named_by_links(path);
    if (!named) return Failure{named.error()};
    return Target{.path = std::move(*named), .kind = TargetKind::kNew};
  }
  if (S_ISDIR(info.st_mode)) {
    return fail(ErrorCode::kOpenFailed, reason_text(path, std::strerror(EISDIR)));
  }
  if (!S_ISREG(info.st_mode)) {
    return Target{.path = path, .kind = TargetKind::kOther, .is_fifo = S_ISFIFO(info.st_mode)};
  }
  Result<fs::path> named = file_named_by_links(path);
  if (!named) return Failure{named.error()};
  return Target{.path = std::move(*named), .kind = TargetKind::kRegular};
}

// Opens a device, FIFO or socket to write into it directly.
Result<FileHandle> open_direct(const Target& target, const AtomicWriteOptions& options) {
  const bool no_wait = target.is_fifo && !options.wait_for_reader;
  const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (no_wait ? O_NONBLOCK : 0);
  int fd = -1;
  do {
    fd = ::open(target.path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return fail(ErrorCode::kOpenFailed, reason_text(target.path, std::strerror(errno)));
  FileHandle file(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) {
    // Replaced by a file between the look and the open: never written in place.
    return fail(ErrorCode::kOpenFailed, reason_text(target.path, "changed while it was opened"));
  }
  if (no_wait) (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return file;
}

}  // namespace

Result<OutputFile> OutputFile::create(const fs::path& path, const AtomicWriteOptions& options) {
  if (path.empty() || !path.has_filename() || path.native().find('\0') != std::string::npos) {
    return fail(ErrorCode::kInvalidArgument, path.string());
  }
  Result<Target> target = find_target(path);
  if (!target) return Failure{target.error()};
  if (target->kind == TargetKind::kOther) {
    Result<FileHandle> file = open_direct(*target, options);
    if (!file) return Failure{file.error()};
    return OutputFile(std::move(*file), std::move(target->path), fs::path(), std::nullopt);
  }
  std::error_code ec;
  if (options.create_folders && target->path.has_parent_path()) {
    // A folder that cannot be made shows as a temporary file that cannot be.
    fs::create_directories(target->path.parent_path(), ec);
  }
  if (options.refuse_read_only) {
    if (Status writable = check_not_read_only(target->path); !writable) {
      return Failure{writable.error()};
    }
  }
  std::optional<fs::perms> perms = options.mode;
  if (!perms && options.keep_permissions && target->kind == TargetKind::kRegular) {
    const fs::file_status old_status = fs::status(target->path, ec);
    if (!ec && fs::is_regular_file(old_status)) perms = old_status.permissions();
  }
  remove_stale_temporaries(target->path);
  fs::path temp;
  Result<FileHandle> file = create_temporary(target->path, options.create_mode, temp);
  if (!file) return fail(ErrorCode::kOpenFailed, reason_text(path, file.error().detail));
  return OutputFile(std::move(*file), std::move(target->path), std::move(temp), perms);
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
  if (!direct()) ::unlink(temporary_.c_str());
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
  if (direct()) {
    // Pipes, terminals and most character devices keep nothing to flush.
    if (::fsync(file_.fd()) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
      return failed(std::string("fsync: ") + std::strerror(errno));
    }
    if (Status closed = file_.close(); !closed) return failed(closed.error().detail);
    done_ = true;
    return {};
  }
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
