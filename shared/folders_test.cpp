#include "shared/folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shared/profile.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
 public:
  EnvGuard() = default;
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;
  ~EnvGuard() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }
  // nullptr unsets the variable.
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class FoldersTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "korvane-folders-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    root_ = templ;
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }
  fs::path root_;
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
  std::ofstream(blocker) << "x";
  env.set("XDG_DATA_HOME", blocker.c_str());
  env.set("KORVANE_BIN_DIR", (root_ / "not-there").c_str());
  Result<fs::path> writable = writable_folder_for_outputs();
  ASSERT_FALSE(writable.has_value());
  EXPECT_EQ(writable.error().code, ErrorCode::kWriteFailed);
}

}  // namespace
}  // namespace korvane
