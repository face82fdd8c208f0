#include "shared/folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shared/profile.h"
#include "shared/test_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test_support::EnvGuard;

class FoldersTest : public testing::Test {
 protected:
  test_support::TempFolder temp_{"korvane-folders"};
  const fs::path root_ = temp_.path();
};

TEST(Folders, SettingsFolderByEnvironment) {
  struct Row {
    const char* name;
    const char* windir;
    const char* config_home;
    const char* home;
    const char* expected;
  };
  const Row rows[] = {
      {.name = "windir_wins",
       .windir = "/w/win",
       .config_home = "/c",
       .home = "/h",
       .expected = "/w/win"},
      {.name = "empty_windir_is_unset",
       .windir = "",
       .config_home = "/c",
       .home = "/h",
       .expected = "/c/korvane"},
      {.name = "config_home",
       .windir = nullptr,
       .config_home = "/c",
       .home = "/h",
       .expected = "/c/korvane"},
      {.name = "relative_config_home_ignored",
       .windir = nullptr,
       .config_home = "rel/cfg",
       .home = "/h",
       .expected = "/h/.config/korvane"},
      {.name = "home_default",
       .windir = nullptr,
       .config_home = nullptr,
       .home = "/h",
       .expected = "/h/.config/korvane"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EnvGuard env;
    env.set("KORVANE_WINDIR", row.windir);
    env.set("XDG_CONFIG_HOME", row.config_home);
    env.set("HOME", row.home);
    EXPECT_EQ(settings_folder(), fs::path(row.expected));
    EXPECT_EQ(settings_file("Korvan32.INI"), fs::path(row.expected) / "Korvan32.INI");
  }
}

TEST(Folders, WorkFolderByEnvironment) {
  EnvGuard env;
  env.set("HOME", "/h");
  env.set("XDG_DATA_HOME", "/d");
  EXPECT_EQ(work_folder(), fs::path("/d/korvane"));
  env.set("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(work_folder(), fs::path("/h/.local/share/korvane"));
}

TEST_F(FoldersTest, SettingsFolderMadeByFirstWriteNotByReads) {
  EnvGuard env;
  const fs::path windir = root_ / "windows";
  env.set("KORVANE_WINDIR", windir.c_str());
  const fs::path ini = settings_file("Korvan32.INI");
  EXPECT_EQ(profile_read(ini, "korvane", "Langue", "E", 50), "E");
  EXPECT_FALSE(fs::exists(windir));
  ASSERT_TRUE(profile_write(ini, "korvane", "Langue", "F").has_value());
  EXPECT_TRUE(fs::is_regular_file(windir / "Korvan32.INI"));
}

TEST_F(FoldersTest, ProgramFolder) {
  EnvGuard env;
  env.set("KORVANE_BIN_DIR", root_.c_str());
  EXPECT_EQ(program_folder(), root_);
  env.set("KORVANE_BIN_DIR", nullptr);
  const fs::path own = program_folder();
  EXPECT_TRUE(fs::is_regular_file(own / "shared_profile_test")) << own;
}

TEST_F(FoldersTest, OutputsGoBesideProgramsOnlyWhenWritable) {
  EnvGuard env;
  env.set("XDG_DATA_HOME", (root_ / "data").c_str());
  env.set("KORVANE_BIN_DIR", root_.c_str());
  Result<fs::path> writable = writable_folder_for_outputs();
  ASSERT_TRUE(writable.has_value());
  EXPECT_EQ(writable.value(), root_);

  env.set("KORVANE_BIN_DIR", (root_ / "not-there").c_str());
  writable = writable_folder_for_outputs();
  ASSERT_TRUE(writable.has_value());
  EXPECT_EQ(writable.value(), root_ / "data" / "korvane");
  EXPECT_TRUE(fs::is_directory(writable.value()));

  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const fs::path installed = root_ / "installed";
  fs::create_directory(installed);
  fs::permissions(installed, fs::perms::owner_write, fs::perm_options::remove);
  env.set("KORVANE_BIN_DIR", installed.c_str());
  writable = writable_folder_for_outputs();
  fs::permissions(installed, fs::perms::owner_write, fs::perm_options::add);
  ASSERT_TRUE(writable.has_value());
  EXPECT_EQ(writable.value(), root_ / "data" / "korvane");
}

TEST_F(FoldersTest, WorkFolderThatCannotBeMadeIsAnError) {
  EnvGuard env;
  const fs::path blocker = root_ / "plain-file";
  test_support::write_file(blocker, "x");
  env.set("XDG_DATA_HOME", blocker.c_str());
  env.set("KORVANE_BIN_DIR", (root_ / "not-there").c_str());
  Result<fs::path> writable = writable_folder_for_outputs();
  ASSERT_FALSE(writable.has_value());
  EXPECT_EQ(writable.error().code, ErrorCode::kWriteFailed);
}

}  // namespace
}  // namespace korvane
