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

}  // namespace
}  // namespace korvane
