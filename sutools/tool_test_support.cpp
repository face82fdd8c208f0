#include "sutools/tool_test_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "shared/test_support.h"

extern char** environ;

namespace sutools::testing {

std::filesystem::path bin_dir() {
  return korvane::test_support::build_program_folder();
}

ToolRun run_tool(const std::string& tool, const std::vector<std::string>& args,
                 const std::filesystem::path& stdin_path,
                 const std::filesystem::path& stdout_path) {
  ToolRun run;
  const korvane::test_support::TempFolder err_folder("korvane-tool-stderr");
  const std::filesystem::path err_path = err_folder / "stderr.txt";
  std::string program = korvane::test_support::require_program(bin_dir() / tool).string();
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string in = stdin_path.empty() ? "/dev/null" : stdin_path.string();
  std::string out = stdout_path.empty() ? "/dev/null" : stdout_path.string();
  std::string err = err_path.string();
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    run.stderr_text = "cannot start " + program;
    return run;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  std::ifstream e(err_path);
  std::stringstream ss;
  ss << e.rdbuf();
  run.stderr_text = ss.str();
  return run;
}

StartedTool start_tool(const std::string& tool, const std::vector<std::string>& args,
                       const StreamSetup& in, const StreamSetup& out, const StreamSetup& err) {
  StartedTool started;
  const std::string program = (bin_dir() / tool).string();
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::vector<std::string> paths;  // kept alive until the spawn
  std::vector<int> child_ends;     // closed in the test once the tool runs
  auto connect = [&](int fd, const StreamSetup& setup, int& test_end) {
    switch (setup.kind) {
      case StreamSetup::Kind::kFile: {
        paths.push_back(setup.path.empty() ? "/dev/null" : setup.path.string());
        const int flags = fd == STDIN_FILENO ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC;
        posix_spawn_file_actions_addopen(&actions, fd, paths.back().c_str(), flags, 0644);
        break;
      }
      case StreamSetup::Kind::kClosed:
        posix_spawn_file_actions_addclose(&actions, fd);
        break;
      case StreamSetup::Kind::kPipe: {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) {
          ADD_FAILURE() << "pipe failed";
          return;
        }
        const bool child_reads = fd == STDIN_FILENO;
        const int child_end = child_reads ? ends[0] : ends[1];
        test_end = child_reads ? ends[1] : ends[0];
        posix_spawn_file_actions_adddup2(&actions, child_end, fd);
        child_ends.push_back(child_end);
        break;
      }
      case StreamSetup::Kind::kDescriptor:
        posix_spawn_file_actions_adddup2(&actions, setup.fd, fd);
        break;
    }
  };
  connect(STDIN_FILENO, in, started.in);
  connect(STDOUT_FILENO, out, started.out);
  connect(STDERR_FILENO, err, started.err);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  for (int fd : child_ends) ::close(fd);
  if (rc != 0) {
    ADD_FAILURE() << "cannot start " << program;
    return started;
  }
  started.pid = pid;
  return started;
}

ToolEnd wait_for_tool(int pid, int seconds) {
  ToolEnd end;
  if (pid <= 0) return end;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (true) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return end;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << "the tool did not end within " << seconds << " s";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (WIFEXITED(status)) end.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  return end;
}

std::string read_until_end(int fd, size_t limit) {
  std::string bytes;
  char block[65536];
  while (bytes.size() < limit) {
    const ssize_t n = ::read(fd, block, std::min(sizeof block, limit - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(block, static_cast<size_t>(n));
  }
  return bytes;
}

}  // namespace sutools::testing
