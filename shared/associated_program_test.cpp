#include "shared/associated_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shared/test_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test_support::EnvGuard;

class AssociatedProgramTest : public testing::Test {
 protected:
  static void put(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    test_support::write_file(path, text);
  }
  static bool have_xdg_mime() { return resolve_program("xdg-mime").has_value(); }
  static std::vector<fs::path> entries(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) found.push_back(entry);
    return found;
  }

  void use_fixture_desktop(EnvGuard& env) { test_support::use_fixture_desktop(env, root_); }

  test_support::TempFolder temp_{"korvane-assoc"};
  const fs::path root_ = temp_.path();
};

TEST_F(AssociatedProgramTest, UnknownExtensionGivesEmptyAndLeavesNoTemporaryFile) {
  for (const char* temp_name : {"tmp", "tmp.with.points"}) {
    SCOPED_TRACE(temp_name);
    EnvGuard env;
    const fs::path temp = root_ / temp_name;
    fs::create_directories(temp);
    env.set("TMPDIR", temp.c_str());
    EXPECT_EQ(GetAssociatedExecutable("zzqx"), "");
    EXPECT_TRUE(entries(temp).empty());
  }
}

TEST_F(AssociatedProgramTest, ExtensionsThatAreNoPlainExtensionGiveEmpty) {
  EnvGuard env;
  env.set("TMPDIR", root_.c_str());
  for (const char* ext : {"", "../pdf", "p df", "pdf\n", "a\\b"}) {
    SCOPED_TRACE(ext);
    EXPECT_EQ(GetAssociatedExecutable(ext), "");
  }
  EXPECT_TRUE(entries(root_).empty());
}

TEST_F(AssociatedProgramTest, DefaultProgramOfTheDesktopFound) {
  if (!have_xdg_mime()) GTEST_SKIP() << "xdg-mime is not installed";
  EnvGuard env;
  use_fixture_desktop(env);
  put(root_ / "data/mime/globs2", "# fixture\n50:application/x-korvane-test:*.kvtest\n");
  put(root_ / "data/applications/korvtest.desktop",
      "[Desktop Entry]\nType=Application\nName=Test\nExec=sh %f\n");
  put(root_ / "config/mimeapps.list",
      "[Default Applications]\napplication/x-korvane-test=korvtest.desktop\n");
  std::optional<fs::path> sh = resolve_program("sh");
  ASSERT_TRUE(sh.has_value());
  EXPECT_EQ(GetAssociatedExecutable("KVTEST"), sh->string());
  EXPECT_EQ(GetAssociatedExecutable("other"), "");
}

// A folder where a list or an entry should be is no list: the next one
// serves, and nothing is thrown out of the lookup.
TEST_F(AssociatedProgramTest, FoldersStandingForItsFilesAreSkipped) {
  EnvGuard env;
  use_fixture_desktop(env);
  fs::create_directories(root_ / "data/mime/globs2");
  put(root_ / "data/applications/korvtest.desktop",
      "[Desktop Entry]\nType=Application\nName=Test\nExec=sh %f\n");
  put(root_ / "config/mimeapps.list",
      "[Default Applications]\napplication/x-korvane-test=korvtest.desktop\n"
      "application/x-korvane-dir=dir.desktop\n");
  put(root_ / "data/mime/globs",
      "application/x-korvane-test:*.kvtest\napplication/x-korvane-dir:*.kvdir\n");
  fs::create_directories(root_ / "data/applications/dir.desktop");
  std::string found;
  EXPECT_NO_THROW(found = GetAssociatedExecutable("kvtest"));
  if (have_xdg_mime()) {
    EXPECT_EQ(found, resolve_program("sh")->string());
  }
  EXPECT_NO_THROW(found = GetAssociatedExecutable("kvdir"));
  EXPECT_EQ(found, "");
}

TEST_F(AssociatedProgramTest, TypeWithoutDefaultOrWithBrokenEntryGivesEmpty) {
  if (!have_xdg_mime()) GTEST_SKIP() << "xdg-mime is not installed";
  EnvGuard env;
  use_fixture_desktop(env);
  put(root_ / "data/mime/globs2",
      "50:application/x-korvane-none:*.kvnone\n50:application/x-korvane-bad:*.kvbad\n");
  put(root_ / "data/applications/bad.desktop", "[Desktop Entry]\nExec=korvane-no-such-viewer %f\n");
  put(root_ / "config/mimeapps.list",
      "[Default Applications]\napplication/x-korvane-bad=bad.desktop\n");
  EXPECT_EQ(GetAssociatedExecutable("kvnone"), "");
  EXPECT_EQ(GetAssociatedExecutable("kvbad"), "");
}

TEST(MimeTypeFromGlobs, LiteralExtensionGlobsOfHighestWeight) {
  const std::string globs2 =
      "# comment\n"
      "50:application/pdf:*.pdf\n"
      "50:text/x-c++src:*.C:cs\n"
      "50:text/x-csrc:*.c\n"
      "80:application/x-pdf-special:*.pdf\n"
      "40:text/csv:*.csv\n"
      "60:text/x-kv:*.kv5\n"
      "bad line\n"
      "50:application/x-compressed-tar:*.tar.gz\n";
  struct Row {
    const char* name;
    std::string text;
    const char* ext;
    std::optional<std::string> expected;
  };
  const Row rows[] = {
      {.name = "highest_weight_wins",
       .text = globs2,
       .ext = "PDF",
       .expected = "application/x-pdf-special"},
      {.name = "any_case", .text = globs2, .ext = "Csv", .expected = "text/csv"},
      {.name = "case_sensitive_glob", .text = globs2, .ext = "C", .expected = "text/x-c++src"},
      {.name = "case_sensitive_glob_skipped",
       .text = globs2,
       .ext = "c",
       .expected = "text/x-csrc"},
      {.name = "two_part_extension",
       .text = globs2,
       .ext = "tar.gz",
       .expected = "application/x-compressed-tar"},
      {.name = "not_a_suffix_match", .text = globs2, .ext = "gz", .expected = std::nullopt},
      {.name = "unknown", .text = globs2, .ext = "zzqx", .expected = std::nullopt},
      {.name = "old_globs_format",
       .text = "text/csv:*.csv\r\napplication/pdf:*.pdf\r\n",
       .ext = "pdf",
       .expected = "application/pdf"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(mime_type_from_globs(row.text, row.ext), row.expected);
  }
}

TEST(DesktopExecProgram, ProgramWordOfTheEntry) {
  struct Row {
    const char* name;
    const char* text;
    std::optional<std::string> expected;
  };
  const Row rows[] = {
      {.name = "plain", .text = "[Desktop Entry]\nExec=evince %U\n", .expected = "evince"},
      {.name = "quoted_path_with_blank",
       .text = "[Desktop Entry]\nExec=\"/opt/My Viewer/view\" --page 1 %f\n",
       .expected = "/opt/My Viewer/view"},
      {.name = "escaped_blank_inside_quotes",
       .text = "[Desktop Entry]\nExec=\"/opt/My\\sViewer/view\" %f\n",
       .expected = "/opt/My Viewer/view"},
      {.name = "backslash_escaped_twice",
       .text = "[Desktop Entry]\nExec=\"/opt/a\\\\\\\\b\" %f\n",
       .expected = "/opt/a\\b"},
      {.name = "env_prefix_skipped",
       .text = "[Desktop Entry]\nExec=env LANG=C GDK_BACKEND=x11 okular %U\n",
       .expected = "okular"},
      {.name = "action_groups_ignored",
       .text = "[Desktop Action new]\nExec=other\n[Desktop Entry]\nName=x\nExec = viewer %f\n",
       .expected = "viewer"},
      {.name = "no_exec", .text = "[Desktop Entry]\nName=x\n", .expected = std::nullopt},
      {.name = "empty_exec", .text = "[Desktop Entry]\nExec=\n", .expected = std::nullopt},
      {.name = "exec_outside_entry", .text = "Exec=viewer\n", .expected = std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(desktop_exec_program(row.text), row.expected);
  }
}

TEST_F(AssociatedProgramTest, ProgramsResolvedToFullPaths) {
  EnvGuard env;
  const fs::path bin = root_ / "bin";
  put(bin / "viewer", "#!/bin/sh\n");
  fs::permissions(bin / "viewer", fs::perms::owner_all);
  put(bin / "not-executable", "text");
  fs::permissions(bin / "not-executable", fs::perms::owner_read | fs::perms::owner_write);
  env.set("PATH", ("/nowhere::" + bin.string()).c_str());
  EXPECT_EQ(resolve_program("viewer"), bin / "viewer");
  EXPECT_EQ(resolve_program((bin / "viewer").string()), bin / "viewer");
  EXPECT_EQ(resolve_program("not-executable"), std::nullopt);
  EXPECT_EQ(resolve_program("korvane-no-such-viewer"), std::nullopt);
  EXPECT_EQ(resolve_program(""), std::nullopt);
}

TEST(ParseDesktopEntry, CommandWithoutFieldCodesAndTheTerminalKey) {
  struct Row {
    const char* name;
    const char* text;
    std::optional<DesktopEntry> expected;
  };
  const Row rows[] = {
      {.name = "graphical",
       .text = "[Desktop Entry]\nExec=gedit --new-window %U\n",
       .expected = DesktopEntry{.command = {"gedit", "--new-window"}, .terminal = false}},
      {.name = "console",
       .text = "[Desktop Entry]\nTerminal=true\nExec=vim %F\n",
       .expected = DesktopEntry{.command = {"vim"}, .terminal = true}},
      {.name = "terminal_false",
       .text = "[Desktop Entry]\nExec=view %f\nTerminal=false\n",
       .expected = DesktopEntry{.command = {"view"}, .terminal = false}},
      {.name = "percent_kept_codes_in_words_dropped",
       .text = "[Desktop Entry]\nExec=tool --rate=50%% --file=%f\n",
       .expected = DesktopEntry{.command = {"tool", "--rate=50%", "--file="}, .terminal = false}},
      {.name = "env_prefix_kept",
       .text = "[Desktop Entry]\nExec=env LANG=C ed %f\n",
       .expected = DesktopEntry{.command = {"env", "LANG=C", "ed"}, .terminal = false}},
      {.name = "terminal_of_another_group",
       .text = "[Desktop Action x]\nTerminal=true\n[Desktop Entry]\nExec=view\n",
       .expected = DesktopEntry{.command = {"view"}, .terminal = false}},
      {.name = "only_field_codes", .text = "[Desktop Entry]\nExec=%f\n", .expected = std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(parse_desktop_entry(row.text), row.expected);
  }
}

// A fake program: a shell script that does nothing.
void put_program(const fs::path& path) {
  fs::create_directories(path.parent_path());
  test_support::write_file(path, "#!/bin/sh\n");
  fs::permissions(path, fs::perms::owner_all);
}

TEST_F(AssociatedProgramTest, TerminalIsTheUsersChoiceElseTheFirstFoundInThePath) {
  const fs::path bin = root_ / "bin";
  const fs::path other = root_ / "other";
  put_program(bin / "xterm");
  put_program(bin / "gnome-terminal");
  put_program(other / "my-term");
  struct Row {
    const char* name;
    const char* terminal_variable;  // nullptr: unset
    std::string path_variable;
    std::optional<std::vector<std::string>> expected;
  };
  const Row rows[] = {
      {.name = "first_known_in_path",
       .terminal_variable = nullptr,
       .path_variable = bin.string(),
       .expected = std::vector<std::string>{(bin / "gnome-terminal").string(), "--"}},
      {.name = "the_users_own_terminal",
       .terminal_variable = "my-term",
       .path_variable = other.string() + ":" + bin.string(),
       .expected = std::vector<std::string>{(other / "my-term").string(), "-e"}},
      {.name = "a_known_one_named_by_the_user",
       .terminal_variable = "xterm",
       .path_variable = bin.string(),
       .expected = std::vector<std::string>{(bin / "xterm").string(), "-e"}},
      {.name = "the_users_terminal_missing",
       .terminal_variable = "no-such-term",
       .path_variable = bin.string(),
       .expected = std::vector<std::string>{(bin / "gnome-terminal").string(), "--"}},
      {.name = "none",
       .terminal_variable = nullptr,
       .path_variable = other.string(),
       .expected = std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EnvGuard env;
    env.set("TERMINAL", row.terminal_variable);
    env.set("PATH", row.path_variable.c_str());
    EXPECT_EQ(terminal_command(), row.expected);
  }
}

TEST_F(AssociatedProgramTest, ConsoleProgramsStartInTheTerminal) {
  const fs::path bin = root_ / "bin";
  put_program(bin / "xterm");
  put_program(bin / "env");
  const DesktopProgram editor{
      .program = "/usr/bin/vim", .args = {"-p"}, .environment = {}, .terminal = true};
  const DesktopProgram viewer{
      .program = "/opt/view", .args = {}, .environment = {"LANG=C"}, .terminal = false};
  EnvGuard env;
  env.set("TERMINAL", nullptr);
  env.set("PATH", bin.c_str());
  EXPECT_EQ(launch_command(editor, {"/d/a b.kv5"}),
            (std::vector<std::string>{(bin / "xterm").string(), "-e", "/usr/bin/vim", "-p",
                                      "/d/a b.kv5"}));
  EXPECT_EQ(launch_command(viewer, {"x.pdf"}),
            (std::vector<std::string>{(bin / "env").string(), "LANG=C", "/opt/view", "x.pdf"}));
  fs::remove(bin / "xterm");
  EXPECT_EQ(launch_command(editor, {"/d/a.kv5"}), std::nullopt) << "no terminal";
}

// text/plain's default is a console editor: it is taken where the desktop
// has a terminal; without one the graphical editor the desktop also lists
// for the type is, and without that none.
TEST_F(AssociatedProgramTest, ConsoleDefaultNeedsATerminalElseAGraphicalEditorServes) {
  if (!have_xdg_mime()) GTEST_SKIP() << "xdg-mime is not installed";
  const bool system_terminal = [] {
    EnvGuard env;
    env.set("TERMINAL", nullptr);
    return terminal_command().has_value();
  }();
  const fs::path bin = root_ / "bin";
  put_program(bin / "console-editor");
  put_program(bin / "window-editor");
  put_program(bin / "fake-terminal");
  struct Row {
    const char* name;
    bool terminal;
    bool graphical_listed;
    std::optional<std::string> expected;  // the program's file name
  };
  const Row rows[] = {
      {"terminal", true, true, "console-editor"},
      {"no_terminal", false, true, "window-editor"},
      {"no_terminal_no_other_editor", false, false, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (!row.terminal && system_terminal) continue;  // this machine has a terminal
    EnvGuard env;
    use_fixture_desktop(env);
    env.set("TERMINAL", row.terminal ? (bin / "fake-terminal").c_str() : nullptr);
    put(root_ / "data/applications/console.desktop",
        "[Desktop Entry]\nType=Application\nTerminal=true\nExec=" +
            (bin / "console-editor").string() + " %F\n");
    put(root_ / "data/applications/window.desktop",
        "[Desktop Entry]\nType=Application\nExec=" + (bin / "window-editor").string() + " %U\n");
    put(root_ / "config/mimeapps.list", "[Default Applications]\ntext/plain=console.desktop\n");
    put(root_ / "data/applications/mimeinfo.cache",
        row.graphical_listed ? "[MIME Cache]\ntext/plain=console.desktop;window.desktop;\n"
                             : "[MIME Cache]\ntext/plain=console.desktop;\n");
    const std::optional<DesktopProgram> editor = text_editor();
    EXPECT_EQ(editor ? std::optional<std::string>(fs::path(editor->program).filename().string())
                     : std::nullopt,
              row.expected);
    if (editor) {
      EXPECT_EQ(editor->terminal, row.terminal);
    }
  }
}

}  // namespace
}  // namespace korvane
