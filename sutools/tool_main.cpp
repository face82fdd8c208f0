#include "sutools/tool_main.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace sutools {
namespace {

// Which standard streams were closed when the tool started.
struct ClosedStreams {
  bool in = false;
  bool out = false;
  bool err = false;
};

bool is_closed(int fd) {
  return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

// Opens /dev/null on each closed standard stream (the lowest free number is
// the one it takes, so they are done in order).
ClosedStreams reopen_closed_streams() {
  ClosedStreams closed{.in = is_closed(STDIN_FILENO),
                       .out = is_closed(STDOUT_FILENO),
                       .err = is_closed(STDERR_FILENO)};
  for (const auto& [fd, was_closed] :
       {std::pair{STDIN_FILENO, closed.in}, std::pair{STDOUT_FILENO, closed.out},
        std::pair{STDERR_FILENO, closed.err}}) {
    if (!was_closed) continue;
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
  return closed;
}

// True when stdout is a pipe whose reader has gone while bytes it never read
// are still in it: the output was not all taken.
bool reader_left_output_unread() {
  struct stat info {};
  if (::fstat(STDOUT_FILENO, &info) != 0 || !S_ISFIFO(info.st_mode)) return false;
  pollfd out{.fd = STDOUT_FILENO, .events = POLLOUT, .revents = 0};
  if (::poll(&out, 1, 0) != 1 || (out.revents & POLLERR) == 0) return false;
  int unread = 0;
  return ::ioctl(STDOUT_FILENO, FIONREAD, &unread) == 0 && unread > 0;
}

// Ends the tool as a write after the reader's close would: by SIGPIPE when
// its default action stands, else with a write error.
int end_as_broken_pipe() {
  struct sigaction action {};
  sigset_t blocked;
  sigemptyset(&blocked);
  const bool ignored = ::sigaction(SIGPIPE, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
  const bool masked =
      ::sigprocmask(SIG_BLOCK, nullptr, &blocked) == 0 && sigismember(&blocked, SIGPIPE) == 1;
  if (!ignored && !masked) {
    ::signal(SIGPIPE, SIG_DFL);
    ::raise(SIGPIPE);
  }
  throw ToolError(std::string("standard output: write error: ") + std::strerror(EPIPE) +
                  " (the reader closed it before reading everything)");
}

}  // namespace

int tool_main(int argc, char** argv, const ToolInfo& info,
              const std::function<int(const ToolArgs&)>& body) {
  try {
    const ClosedStreams closed = reopen_closed_streams();
    if (closed.in && info.needs_stdin) {
      throw ToolError("standard input is closed: redirect an SU file into it");
    }
    if (closed.out && info.writes_stdout) {
      throw ToolError("standard output is closed: redirect it into a file or a pipe");
    }
    ToolArgs args = ToolArgs::parse(argc, argv);
    bool tty_in = isatty(STDIN_FILENO) != 0;
    if (args.empty() && (tty_in || !info.needs_stdin)) {
      std::fwrite(info.selfdoc.data(), 1, info.selfdoc.size(), stderr);
      return 1;
    }
    if (info.needs_stdin && tty_in) {
      throw ToolError("standard input is a terminal: redirect an SU file into it");
    }
    const int status = body(args);
    if (status == 0 && reader_left_output_unread()) return end_as_broken_pipe();
    return status;
  } catch (const std::exception& e) {
    std::string line = std::string(info.name) + ": " + e.what() + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return 1;
  }
}

}  // namespace sutools
