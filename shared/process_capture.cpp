#include "shared/process_capture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace korvane {
namespace {

using Clock = std::chrono::steady_clock;

// Closes a descriptor when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  int get() const { return fd_; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// posix_spawn attributes and file actions, released on every path.
struct SpawnSetup {
  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  SpawnSetup() {
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_init(&actions);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
};

int exit_code_of(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

Result<CapturedOutput> run_capture(const std::vector<std::string>& argv,
                                   std::chrono::milliseconds timeout) {
  if (argv.empty() || argv.front().empty()) return fail(ErrorCode::kInvalidArgument, "argv");
  for (const std::string& word : argv) {
    if (word.find('\0') != std::string::npos) return fail(ErrorCode::kInvalidArgument, word);
  }
  const std::string& program = argv.front();

  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return fail(ErrorCode::kStartFailed, program);
  Fd read_end(ends[0]);
  Fd write_end(ends[1]);

  SpawnSetup setup;
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&setup.attr, &signals);
  sigaddset(&signals, SIGPIPE);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGQUIT);
  posix_spawnattr_setsigdefault(&setup.attr, &signals);
  posix_spawnattr_setpgroup(&setup.attr, 0);
  posix_spawnattr_setflags(&setup.attr,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&setup.actions, write_end.get(), STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& word : argv) args.push_back(const_cast<char*>(word.c_str()));
  args.push_back(nullptr);

  pid_t pid = -1;
  if (::posix_spawnp(&pid, program.c_str(), &setup.actions, &setup.attr, args.data(), environ) !=
      0) {
    return fail(ErrorCode::kStartFailed, program);
  }
  write_end.reset();

  CapturedOutput captured;
  const Clock::time_point deadline = Clock::now() + timeout;
  bool reaped = false;
  bool at_end = false;
  int status = 0;
  char block[4096];
  while (!(reaped && at_end)) {
    if (!reaped) {
      pid_t done = ::waitpid(pid, &status, WNOHANG);
      if (done == pid || (done < 0 && errno == ECHILD)) reaped = true;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    if (at_end) {
      // Output is complete; wait for the exit in short steps.
      ::usleep(5000);
      continue;
    }
    pollfd watch{.fd = read_end.get(), .events = POLLIN, .revents = 0};
    int slice = static_cast<int>(std::min<long long>(left.count(), 20));
    int ready = ::poll(&watch, 1, slice);
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    ssize_t n = ::read(read_end.get(), block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      at_end = true;
      continue;
    }
    std::size_t room = kCaptureLimitBytes - captured.output.size();
    captured.output.append(block, std::min(room, static_cast<std::size_t>(n)));
  }

  if (!reaped || !at_end) {
    // Timed out: end the program and anything it started, which may still
    // hold the pipe open.
    ::kill(-pid, SIGKILL);
    if (!reaped) {
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return fail(ErrorCode::kCancelled, program);
    }
  }
  captured.exit_code = exit_code_of(status);
  return captured;
}

}  // namespace korvane
