#include "shared/shell_script.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shared/test_support.h"

extern char** environ;

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::TempFolder;

void write_text(const fs::path& path, const std::string& text, fs::perms perms) {
  test_support::write_file(path, text);
  fs::permissions(path, perms);
}

// Runs `/bin/sh script` (no shell string) and gives its exit status, or -1.
int run_sh(const fs::path& script) {
  std::string sh = "/bin/sh";
  std::string arg = script.string();
  char* argv[] = {sh.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Words that would do something else if they reached the shell unquoted.
struct HostileWord {
  const char* name;
  std::string word;
};

std::vector<HostileWord> hostile_words(const fs::path& marker) {
  return {
      {.name = "blanks", .word = "two  blanks and\ttab"},
      {.name = "single_quotes", .word = "it's 'quoted'"},
      {.name = "double_quotes", .word = "say \"hi\""},
      {.name = "semicolon", .word = "a; touch " + marker.string()},
      {.name = "command_substitution", .word = "$(touch " + marker.string() + ")"},
      {.name = "backticks", .word = "`touch " + marker.string() + "`"},
      {.name = "glob", .word = "*"},
      {.name = "newline", .word = "line1\ntouch " + marker.string()},
      {.name = "and_and", .word = "x && touch " + marker.string()},
      {.name = "variable", .word = "$HOME ${PATH}"},
      {.name = "backslash", .word = "a\\b\\'"},
      {.name = "redirection", .word = "> " + marker.string()},
      {.name = "leading_dash", .word = "-n"},
      {.name = "empty", .word = ""},
      {.name = "utf8", .word = "N\xc2\xb0 ligne"},
  };
}

TEST(ShQuote, QuotesEveryWordAsOneLiteral) {
  struct Row {
    const char* name;
    std::string word;
    std::string quoted;
  };
  const Row rows[] = {
      {.name = "plain", .word = "suwind", .quoted = "'suwind'"},
      {.name = "empty", .word = "", .quoted = "''"},
      {.name = "apostrophe", .word = "it's", .quoted = "'it'\\''s'"},
      {.name = "only_apostrophes", .word = "''", .quoted = "''\\'''\\'''"},
      {.name = "dollar_and_backslash", .word = "$x\\", .quoted = "'$x\\'"},
      {.name = "newline", .word = "a\nb", .quoted = "'a\nb'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(sh_quote(row.word), row.quoted);
  }
}

TEST(ShQuote, HostileWordsReachTheProgramUnchangedAndRunNothing) {
  TempFolder folder;
  fs::path marker = folder.path() / "marker";
  std::vector<HostileWord> words = hostile_words(marker);
  ShellScript script;
  script.cd(folder.path().string());
  for (size_t i = 0; i < words.size(); ++i) {
    script.command({.argv = {"printf", "%s", words[i].word},
                    .output_file = (folder.path() / ("out" + std::to_string(i))).string()});
  }
  fs::path path = folder.path() / "hostile.sh";
  ASSERT_TRUE(script.write(path));
  ASSERT_EQ(run_sh(path), 0);
  for (size_t i = 0; i < words.size(); ++i) {
    SCOPED_TRACE(words[i].name);
    EXPECT_EQ(read_file(folder.path() / ("out" + std::to_string(i))), words[i].word);
  }
  EXPECT_FALSE(fs::exists(marker));
}

TEST(ShellScript, HostileFileNamesInRedirectionsAndFolders) {
  TempFolder folder;
  fs::path marker = folder.path() / "marker";
  fs::path odd = folder.path() / "it's a $(touch marker) `x` folder; && *";
  fs::create_directory(odd);
  write_text(odd / "in put's.su", "traces", fs::perms::owner_read | fs::perms::owner_write);
  ShellScript script;
  script.cd(odd.string())
      .command({.argv = {"cat"}, .input_file = "in put's.su", .output_file = "out $(x).su"});
  fs::path path = folder.path() / "odd.sh";
  ASSERT_TRUE(script.write(path));
  ASSERT_EQ(run_sh(path), 0);
  EXPECT_EQ(read_file(odd / "out $(x).su"), "traces");
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_FALSE(fs::exists(fs::current_path() / "marker"));
}

TEST(ShellScript, TextHasOneQuotedLinePerRequest) {
  ShellScript script;
  script.comment("extract traces")
      .cd("/data/line 1")
      .command({.argv = {"/prog/suwind", "key=tracf", "min=3"},
                .input_file = "/data/line 1/a.su",
                .output_file = "/data/line 1/a_tmp.su"})
      .pipeline({{.argv = {"/prog/segyread", "tape=/data/x.sgy", "endian=1"}},
                 {.argv = {"/prog/segyclean"}, .output_file = "/data/x.su"}});
  EXPECT_EQ(script.text(),
            "#!/bin/sh\n"
            "# extract traces\n"
            "cd -- '/data/line 1' || exit\n"
            "'/prog/suwind' 'key=tracf' 'min=3' < '/data/line 1/a.su' > '/data/line 1/a_tmp.su'\n"
            "'/prog/segyread' 'tape=/data/x.sgy' 'endian=1' | '/prog/segyclean' > '/data/x.su'\n");
  ShellScript stopping({.stop_at_first_failure = true});
  EXPECT_EQ(stopping.text(), "#!/bin/sh\nset -e\n");
}

TEST(ShellScript, ExitStatusAndFailurePolicy) {
  struct Row {
    const char* name;
    ShellScriptOptions options = {};
    std::vector<std::vector<std::string>> commands;  // the last one touches the marker
    int exit_status;
    bool marker_made;
  };
  const Row rows[] = {
      {.name = "goes_on_after_failure_like_a_batch_file",
       .commands = {{"false"}, {"touch", "marker"}},
       .exit_status = 0,
       .marker_made = true},
      {.name = "status_is_the_last_command",
       .commands = {{"touch", "marker"}, {"sh", "-c", "exit 3"}},
       .exit_status = 3,
       .marker_made = true},
      {.name = "stop_at_first_failure",
       .options = {.stop_at_first_failure = true},
       .commands = {{"sh", "-c", "exit 4"}, {"touch", "marker"}},
       .exit_status = 4,
       .marker_made = false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder folder;
    ShellScript script(row.options);
    script.cd(folder.path().string());
    for (const auto& argv : row.commands) script.command({.argv = argv});
    ASSERT_TRUE(script.write(folder.path() / "run.sh"));
    EXPECT_EQ(run_sh(folder.path() / "run.sh"), row.exit_status);
    EXPECT_EQ(fs::exists(folder.path() / "marker"), row.marker_made);
  }
}

TEST(ShellScript, FailedCdStopsTheScript) {
  TempFolder folder;
  ShellScript script;
  script.cd((folder.path() / "missing").string())
      .command({.argv = {"touch", (folder.path() / "marker").string()}});
  ASSERT_TRUE(script.write(folder.path() / "run.sh"));
  EXPECT_NE(run_sh(folder.path() / "run.sh"), 0);
  EXPECT_FALSE(fs::exists(folder.path() / "marker"));
}

TEST(ShellScript, CommentCannotStartACommand) {
  TempFolder folder;
  fs::path marker = folder.path() / "marker";
  ShellScript script;
  script.comment("made for line 1\ntouch " + marker.string() + "\rtouch " + marker.string());
  EXPECT_EQ(script.text().find('\r'), std::string::npos);
  ASSERT_TRUE(script.write(folder.path() / "run.sh"));
  EXPECT_EQ(run_sh(folder.path() / "run.sh"), 0);
  EXPECT_FALSE(fs::exists(marker));
}

TEST(ShellScript, RefusedRequestsWriteNothing) {
  TempFolder folder;
  write_text(folder.path() / "line1.su", "traces", fs::perms::owner_read | fs::perms::owner_write);
  const std::string input = (folder.path() / "line1.su").string();
  const std::string same_input_other_spelling = (folder.path() / "." / "line1.su").string();
  struct Row {
    const char* name;
    std::vector<ShellCommand> pipeline;
  };
  const Row rows[] = {
      {.name = "empty_pipeline", .pipeline = {}},
      {.name = "empty_command", .pipeline = {{.argv = {}}}},
      {.name = "nul_in_argument", .pipeline = {{.argv = {"printf", std::string("a\0b", 3)}}}},
      {.name = "nul_in_output_file",
       .pipeline = {{.argv = {"cat"}, .output_file = std::string("o\0x", 3)}}},
      {.name = "output_empties_its_own_input",
       .pipeline = {{.argv = {"suwind"}, .input_file = input, .output_file = input}}},
      {.name = "output_empties_the_pipeline_input",
       .pipeline = {{.argv = {"cat"}, .input_file = input},
                    {.argv = {"sushw"}, .output_file = same_input_other_spelling}}},
      {.name = "output_not_yet_existing_same_path",
       .pipeline = {{.argv = {"cat"},
                     .input_file = (folder.path() / "new.su").string(),
                     .output_file = (folder.path() / "sub" / ".." / "new.su").string()}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ShellScript script;
    script.pipeline(row.pipeline).command({.argv = {"true"}});
    EXPECT_FALSE(script.status());
    Status written = script.write(folder.path() / "refused.sh");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, ErrorCode::kInvalidArgument);
    EXPECT_FALSE(fs::exists(folder.path() / "refused.sh"));
  }
  EXPECT_EQ(read_file(input), "traces");
}

TEST(ShellScript, WriteReplacesTheOldScriptAtomically) {
  TempFolder folder;
  fs::path path = folder.path() / "win.sh";
  write_text(path, "old script", fs::perms::owner_read | fs::perms::owner_write);
  ShellScript script;
  script.command({.argv = {"true"}});
  ASSERT_TRUE(script.write(path));
  EXPECT_EQ(read_file(path), script.text());
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0755u);
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 1u) << "temporary file left behind";

  Status missing_folder = script.write(folder.path() / "missing" / "win.sh");
  ASSERT_FALSE(missing_folder);
  EXPECT_EQ(missing_folder.error().code, ErrorCode::kWriteFailed);
  EXPECT_EQ(missing_folder.error().detail, (folder.path() / "missing" / "win.sh").string());
}

TEST(FindSuTool, ProgramFolderThenBinThenDirectory1) {
  TempFolder folder;
  const fs::path program = folder.path() / "program";
  const fs::path bin = program / "bin";
  const fs::path directory1 = folder.path() / "su tools";
  for (const fs::path& dir : {program, bin, directory1}) fs::create_directories(dir);
  const auto executable = fs::perms::owner_all;
  const auto plain = fs::perms::owner_read | fs::perms::owner_write;
  write_text(directory1 / "suwind", "", executable);
  write_text(bin / "suwind", "", executable);
  write_text(program / "suwind", "", executable);
  write_text(program / "sushw", "", plain);  // not executable: not a tool
  write_text(bin / "sushw", "", executable);
  write_text(directory1 / "segyread", "", executable);
  fs::create_directory(program / "susort");  // a folder is not a tool
  write_text(directory1 / "susort", "", executable);

  struct Row {
    const char* name;
    std::string tool;
    std::string directory1;
    std::optional<fs::path> found;
  };
  const Row rows[] = {
      {.name = "program_folder_first",
       .tool = "suwind",
       .directory1 = directory1.string(),
       .found = program / "suwind"},
      {.name = "capitals_match_lower_case_file",
       .tool = "SUWIND",
       .directory1 = directory1.string(),
       .found = program / "suwind"},
      {.name = "non_executable_skipped_for_bin",
       .tool = "sushw",
       .directory1 = directory1.string(),
       .found = bin / "sushw"},
      {.name = "directory1_last",
       .tool = "SEGYREAD",
       .directory1 = directory1.string(),
       .found = directory1 / "segyread"},
      {.name = "directory1_with_final_slash",
       .tool = "segyread",
       .directory1 = directory1.string() + "/",
       .found = directory1 / "segyread"},
      {.name = "folder_of_that_name_skipped",
       .tool = "susort",
       .directory1 = directory1.string(),
       .found = directory1 / "susort"},
      {.name = "empty_directory1_is_not_the_current_folder",
       .tool = "segyread",
       .directory1 = "",
       .found = std::nullopt},
      {.name = "windows_default_folder",
       .tool = "segyread",
       .directory1 = "C:\\korvane\\",
       .found = std::nullopt},
      {.name = "missing_everywhere",
       .tool = "sustack",
       .directory1 = directory1.string(),
       .found = std::nullopt},
      {.name = "path_is_not_a_name", .tool = "bin/suwind", .directory1 = "", .found = std::nullopt},
  };
  fs::path previous = fs::current_path();
  fs::current_path(directory1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::optional<fs::path> found = find_su_tool(row.tool, program, row.directory1);
    ASSERT_EQ(found.has_value(), row.found.has_value());
    if (found) {
      EXPECT_EQ(found->lexically_normal(), row.found->lexically_normal());
    }
  }
  fs::current_path(previous);
}

TEST(FindSuTool, WithoutAFolderLooksInTheSuitesProgramFolder) {
  TempFolder folder;
  write_text(folder.path() / "segyread", "", fs::perms::owner_all);
  std::optional<fs::path> found;
  {
    test_support::EnvGuard env;
    env.set("KORVANE_BIN_DIR", folder.path().c_str());
    found = find_su_tool("SEGYREAD", "");
  }
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, folder.path() / "segyread");
}

}  // namespace
}  // namespace korvane
