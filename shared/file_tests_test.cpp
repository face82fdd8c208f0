#include "shared/file_tests.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shared/test_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

class FileTestsTest : public testing::Test {
 protected:
  static void touch(const fs::path& path) { test_support::write_file(path, "x"); }
  test_support::TempFolder temp_{"korvane-files"};
  const fs::path root_ = temp_.path();
};

TEST_F(FileTestsTest, FileExistsIsAnExactRegularFileTest) {
  touch(root_ / "a.su");
  touch(root_ / "readonly.kv5");
  ASSERT_EQ(::chmod((root_ / "readonly.kv5").c_str(), 0444), 0);
  touch(root_ / ".hidden.kv5");
  fs::create_directory(root_ / "folder.su");
  fs::create_directory(root_ / ".cfg");
  touch(root_ / ".cfg" / "Korvan32.INI");
  fs::create_symlink(root_ / "a.su", root_ / "link.su");
  fs::create_symlink(root_ / "folder.su", root_ / "link-to-folder");
  fs::create_symlink(root_ / "gone.su", root_ / "dangling.su");

  struct Row {
    const char* name;
    std::string path;
    int16_t expected;
  };
  const std::string r = root_.string() + "/";
  const Row rows[] = {
      {.name = "regular_file", .path = r + "a.su", .expected = 1},
      {.name = "read_only_file", .path = r + "readonly.kv5", .expected = 1},
      {.name = "file_in_hidden_folder", .path = r + ".cfg/Korvan32.INI", .expected = 1},
      {.name = "link_to_file", .path = r + "link.su", .expected = 1},
      {.name = "missing_file", .path = r + "b.su", .expected = 0},
      {.name = "other_case_is_another_file", .path = r + "A.SU", .expected = 0},
      {.name = "folder", .path = r + "folder.su", .expected = 0},
      {.name = "link_to_folder", .path = r + "link-to-folder", .expected = 0},
      {.name = "dangling_link", .path = r + "dangling.su", .expected = 0},
      {.name = "hidden_file", .path = r + ".hidden.kv5", .expected = 0},
      {.name = "star_is_not_a_pattern", .path = r + "*.su", .expected = 0},
      {.name = "question_mark_is_not_a_pattern", .path = r + "a.s?", .expected = 0},
      {.name = "trailing_slash", .path = r + "a.su/", .expected = 0},
      {.name = "nul_cuts_nothing", .path = r + std::string("a.su\0.bak", 9), .expected = 0},
      {.name = "empty_path", .path = "", .expected = 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FileExists(row.path), row.expected);
    EXPECT_EQ(file_exists(row.path), row.expected == 1);
  }
}

TEST_F(FileTestsTest, StarIsAnOrdinaryCharacterOfAName) {
  touch(root_ / "*.su");
  EXPECT_EQ(FileExists((root_ / "*.su").string()), 1);
}

TEST(SideFileName, ReplacesOnlyTheFinalExtension) {
  struct Row {
    const char* name;
    const char* path;
    const char* ext;
    const char* expected;
  };
  const Row rows[] = {
      {.name = "upper_case_extension",
       .path = "/d/DEMO1.KV5",
       .ext = ".su",
       .expected = "/d/DEMO1.su"},
      {.name = "extension_without_dot",
       .path = "/d/demo1.kv5",
       .ext = "bak",
       .expected = "/d/demo1.bak"},
      {.name = "point_in_folder_kept",
       .path = "/d/Line.1/proj",
       .ext = ".su",
       .expected = "/d/Line.1/proj.su"},
      {.name = "folder_case_kept",
       .path = "/Data/LINE.2/Demo.Kv5",
       .ext = ".grm",
       .expected = "/Data/LINE.2/Demo.grm"},
      {.name = "several_points", .path = "/d/a.b.kv5", .ext = ".csv", .expected = "/d/a.b.csv"},
      {.name = "kv5_inside_name_kept",
       .path = "/d/x.kv5.kv5",
       .ext = ".bak",
       .expected = "/d/x.kv5.bak"},
      {.name = "trailing_point", .path = "/d/name.", .ext = ".su", .expected = "/d/name.su"},
      {.name = "leading_point_is_no_extension",
       .path = "/d/.profile",
       .ext = ".su",
       .expected = "/d/.profile.su"},
      {.name = "no_folder", .path = "demo.kv5", .ext = ".su", .expected = "demo.su"},
      {.name = "no_file_name", .path = "/d/", .ext = ".su", .expected = ""},
      {.name = "empty_path", .path = "", .ext = ".su", .expected = ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(side_file_name(row.path, row.ext), fs::path(row.expected));
  }
}

TEST_F(FileTestsTest, SideFilesFoundWithoutRegardToCase) {
  struct Row {
    const char* name;
    std::vector<const char*> files;  // made in a fresh folder
    std::vector<const char*> folders = {};
    const char* project;
    const char* ext;
    const char* expected;  // file name found; "" for none
  };
  const Row rows[] = {
      {.name = "lower_case_record",
       .files = {"demo1.su"},
       .project = "DEMO1.KV5",
       .ext = ".su",
       .expected = "demo1.su"},
      {.name = "upper_case_record",
       .files = {"DEMO1.SU"},
       .project = "demo1.kv5",
       .ext = ".su",
       .expected = "DEMO1.SU"},
      {.name = "mixed_case_backup",
       .files = {"Demo1.Bak"},
       .project = "DEMO1.KV5",
       .ext = "bak",
       .expected = "Demo1.Bak"},
      {.name = "exact_name_preferred",
       .files = {"DEMO1.SU", "demo1.su"},
       .project = "demo1.kv5",
       .ext = ".su",
       .expected = "demo1.su"},
      {.name = "first_in_byte_order_otherwise",
       .files = {"demo1.su", "DEMO1.SU"},
       .project = "Demo1.kv5",
       .ext = ".su",
       .expected = "DEMO1.SU"},
      {.name = "none", .files = {"demo2.su"}, .project = "demo1.kv5", .ext = ".su", .expected = ""},
      {.name = "folder_of_that_name_is_no_file",
       .files = {},
       .folders = {"DEMO1.SU"},
       .project = "demo1.kv5",
       .ext = ".su",
       .expected = ""},
  };
  int case_number = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path folder = root_ / std::to_string(case_number++);
    fs::create_directory(folder);
    for (const char* name : row.files) touch(folder / name);
    for (const char* name : row.folders) fs::create_directory(folder / name);
    std::optional<fs::path> found = find_side_file(folder / row.project, row.ext);
    if (*row.expected == '\0') {
      EXPECT_FALSE(found.has_value()) << *found;
    } else {
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(*found, folder / row.expected);
    }
  }
}

TEST_F(FileTestsTest, FolderNamesAreNotFolded) {
  fs::create_directory(root_ / "data");
  touch(root_ / "data" / "demo1.su");
  EXPECT_FALSE(find_file_nocase(root_ / "DATA" / "demo1.su").has_value());
  EXPECT_FALSE(find_file_nocase(root_ / "missing" / "demo1.su").has_value());
  EXPECT_EQ(find_file_nocase(root_ / "data" / "Demo1.SU"), root_ / "data" / "demo1.su");
}

TEST_F(FileTestsTest, SameFileHoweverSpelled) {
  touch(root_ / "a.su");
  touch(root_ / "b.su");
  fs::create_directory(root_ / "sub");
  fs::create_symlink(root_ / "a.su", root_ / "link.su");
  fs::create_hard_link(root_ / "a.su", root_ / "hard.su");
  struct Case {
    fs::path a, b;
    bool same;
  };
  const Case cases[] = {
      {root_ / "a.su", root_ / "a.su", true},
      {root_ / "a.su", root_ / "sub" / ".." / "a.su", true},
      {root_ / "a.su", root_ / "." / "a.su", true},
      {root_ / "a.su", root_ / "link.su", true},
      {root_ / "a.su", root_ / "hard.su", true},
      {root_ / "a.su", root_ / "b.su", false},
      // Not there yet: the same place however spelled, also through a link.
      {root_ / "new.su", root_ / "sub" / ".." / "new.su", true},
      {root_ / "new.su", root_ / "other.su", false},
      {root_ / "a.su", root_ / "new.su", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(same_file(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(same_file(c.b, c.a), c.same) << c.b << " / " << c.a;
  }
}

}  // namespace
}  // namespace korvane
