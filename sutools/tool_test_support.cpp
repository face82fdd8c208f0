#include "sutools/tool_test_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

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

}  // namespace sutools::testing
