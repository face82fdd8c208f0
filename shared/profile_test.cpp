#include "shared/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shared/test_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test_support::folder_entries;
using test_support::read_file;
using test_support::write_file;

// A private folder under the test's temporary folder, removed afterwards.
class ProfileFileTest : public testing::Test {
 protected:
  test_support::TempFolder temp_{"korvane-profile"};
  const fs::path folder_ = temp_.path();
};

TEST(ProfileRead, FollowsTheMatchingRules) {
  struct Row {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    const char* fallback = "dflt";
    std::size_t buffer = 50;
    std::string expected;
  };
  const Row rows[] = {
      {.name = "section_case_and_blanks_ignored",
       .text = "[ KORVANE ]\r\nLangue=F\r\n",
       .section = "korvane",
       .key = "Langue",
       .expected = "F"},
      {.name = "key_case_and_surrounding_blanks_ignored",
       .text = "[korvane]\r\n  LANGUE  =  F  \r\n",
       .section = "KORVANE",
       .key = " langue ",
       .expected = "F"},
      {.name = "inner_blanks_must_match",
       .text = "[Color]\r\nLine width=3\r\n",
       .section = "Color",
       .key = "Line  width",
       .expected = "dflt"},
      {.name = "two_inner_blanks_found",
       .text = "[Color]\r\nLine width=3\r\nLine  width=4\r\n",
       .section = "COLOR",
       .key = "LINE  WIDTH",
       .expected = "4"},
      {.name = "missing_section_gives_default",
       .text = "[Array]\r\nShot=5\r\n",
       .section = "Paper",
       .key = "Shot",
       .expected = "dflt"},
      {.name = "missing_key_gives_default",
       .text = "[Array]\r\nShot=5\r\n",
       .section = "Array",
       .key = "Receiver",
       .fallback = "24",
       .expected = "24"},
      {.name = "empty_value_is_not_the_default",
       .text = "[File]\r\nFile 5=\r\n",
       .section = "File",
       .key = "File 5",
       .expected = ""},
      {.name = "double_quotes_stripped",
       .text = "[DROMO]\r\nFile = \"C:\\A B\\DEMO1.KV5\" \r\n",
       .section = "DROMO",
       .key = "File",
       .expected = "C:\\A B\\DEMO1.KV5"},
      {.name = "single_quotes_stripped",
       .text = "[DROMO]\r\nFile='x y'\r\n",
       .section = "DROMO",
       .key = "File",
       .expected = "x y"},
      {.name = "only_one_pair_of_quotes_stripped",
       .text = "[A]\r\nk=\"\"x\"\"\r\n",
       .section = "A",
       .key = "k",
       .expected = "\"x\""},
      {.name = "unmatched_quotes_kept",
       .text = "[A]\r\nk=\"x'\r\n",
       .section = "A",
       .key = "k",
       .expected = "\"x'"},
      {.name = "value_is_text_after_first_equals",
       .text = "[A]\r\nk=b=c\r\n",
       .section = "A",
       .key = "k",
       .expected = "b=c"},
      {.name = "first_of_two_sections_wins",
       .text = "[A]\r\nk=1\r\n[a]\r\nk=2\r\nj=3\r\n",
       .section = "A",
       .key = "j",
       .expected = "dflt"},
      {.name = "first_of_two_keys_wins",
       .text = "[A]\r\nK=1\r\nk=2\r\n",
       .section = "a",
       .key = "k",
       .expected = "1"},
      {.name = "section_ends_at_next_header",
       .text = "[A]\r\n[B]\r\nk=1\r\n",
       .section = "A",
       .key = "k",
       .expected = "dflt"},
      {.name = "key_before_any_section_not_read",
       .text = "k=1\r\n[A]\r\n",
       .section = "A",
       .key = "k",
       .expected = "dflt"},
      {.name = "commented_key_not_read",
       .text = "[A]\r\n;k=1\r\n",
       .section = "A",
       .key = "k",
       .expected = "dflt"},
      {.name = "lf_file_read",
       .text = "[A]\nk=v\nj=w\n",
       .section = "A",
       .key = "j",
       .expected = "w"},
      {.name = "last_line_without_line_end",
       .text = "[A]\r\nk=v",
       .section = "A",
       .key = "k",
       .expected = "v"},
      {.name = "byte_order_mark_skipped",
       .text = "\xEF\xBB\xBF[DROMO]\r\nFile=x\r\n",
       .section = "DROMO",
       .key = "File",
       .expected = "x"},
      {.name = "windows_1252_bytes_pass_through",
       .text = "[A]\r\nk=N\xB0 1\r\n",
       .section = "A",
       .key = "k",
       .expected = "N\xB0 1"},
      {.name = "value_cut_at_buffer_length",
       .text = "[File]\r\nFile 1=" + std::string(120, 'x') + "\r\n",
       .section = "File",
       .key = "File 1",
       .buffer = 100,
       .expected = std::string(99, 'x')},
      {.name = "default_cut_too",
       .text = "",
       .section = "korvane",
       .key = "ColorScale",
       .fallback = "C:\\Korvane\\default.lvl",
       .buffer = 5,
       .expected = "C:\\K"},
      {.name = "buffer_of_zero_gives_empty",
       .text = "[A]\r\nk=v\r\n",
       .section = "A",
       .key = "k",
       .buffer = 0,
       .expected = ""},
      {.name = "cut_does_not_split_utf8_character",
       .text = "[A]\r\nk=ab\xC2\xB0\r\n",
       .section = "A",
       .key = "k",
       .buffer = 4,
       .expected = "ab"},
      {.name = "cut_of_windows_1252_exact",
       .text = "[A]\r\nk=ab\xB0x\r\n",
       .section = "A",
       .key = "k",
       .buffer = 4,
       .expected = "ab\xB0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Profile profile = Profile::from_text(row.text);
    EXPECT_EQ(profile.read(row.section, row.key, row.fallback, row.buffer), row.expected);
  }
}

TEST(ProfileWrite, ChangesOnlyWhatItMust) {
  struct Row {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  };
  const Row rows[] = {
      {.name = "empty_file_gets_section_and_key",
       .before = "",
       .section = "DROMO",
       .key = "File",
       .value = "a.KV5",
       .after = "[DROMO]\r\nFile=a.KV5\r\n"},
      {.name = "new_section_appended_after_blank_line",
       .before = "[A]\r\nk=1\r\n",
       .section = "B",
       .key = "j",
       .value = "2",
       .after = "[A]\r\nk=1\r\n\r\n[B]\r\nj=2\r\n"},
      {.name = "existing_blank_line_not_doubled",
       .before = "[A]\r\nk=1\r\n\r\n",
       .section = "B",
       .key = "j",
       .value = "2",
       .after = "[A]\r\nk=1\r\n\r\n[B]\r\nj=2\r\n"},
      {.name = "value_replaced_in_place_keeping_spelling_and_neighbours",
       .before = "[Color]\r\n; colours\r\nLine  width = 3\r\nunknown=7\r\n",
       .section = "color",
       .key = "LINE  WIDTH",
       .value = " 2",
       .after = "[Color]\r\n; colours\r\nLine  width= 2\r\nunknown=7\r\n"},
      {.name = "upper_and_lower_case_sections_are_one",
       .before = "[KORVANE]\r\nLangue=E\r\n",
       .section = "korvane",
       .key = "langue",
       .value = "F",
       .after = "[KORVANE]\r\nLangue=F\r\n"},
      {.name = "new_key_after_last_key_of_section",
       .before = "[A]\r\nk=1\r\n; note\r\n\r\n[B]\r\nj=2\r\n",
       .section = "a",
       .key = "m",
       .value = "3",
       .after = "[A]\r\nk=1\r\nm=3\r\n; note\r\n\r\n[B]\r\nj=2\r\n"},
      {.name = "new_key_right_after_header_of_keyless_section",
       .before = "[A]\r\n; only a comment\r\n",
       .section = "A",
       .key = "k",
       .value = "1",
       .after = "[A]\r\nk=1\r\n; only a comment\r\n"},
      {.name = "first_of_two_sections_written",
       .before = "[A]\r\nk=1\r\n[A]\r\nk=2\r\n",
       .section = "A",
       .key = "k",
       .value = "9",
       .after = "[A]\r\nk=9\r\n[A]\r\nk=2\r\n"},
      {.name = "lf_file_written_with_crlf",
       .before = "[A]\nk=1\nx=2",
       .section = "A",
       .key = "k",
       .value = "5",
       .after = "[A]\r\nk=5\r\nx=2\r\n"},
      {.name = "untouched_lines_keep_their_bytes",
       .before = "odd line   \r\n[A] ; tail\r\n  x = 1 \r\nN\xB0=\xE9\r\n",
       .section = "A",
       .key = "y",
       .value = "2",
       .after = "odd line   \r\n[A] ; tail\r\n  x = 1 \r\nN\xB0=\xE9\r\ny=2\r\n"},
      {.name = "names_written_without_surrounding_blanks",
       .before = "",
       .section = " Color ",
       .key = " Line  width ",
       .value = "2",
       .after = "[Color]\r\nLine  width=2\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Profile profile = Profile::from_text(row.before);
    ASSERT_TRUE(profile.write(row.section, row.key, row.value).has_value());
    EXPECT_EQ(profile.text(), row.after);
  }
}

TEST(ProfileWrite, RefusesWhatAFileCannotHold) {
  struct Row {
    const char* name;
    std::string section;
    std::string key;
    std::string value;
  };
  const Row rows[] = {
      {.name = "empty_section", .section = " ", .key = "k", .value = "v"},
      {.name = "bracket_in_section", .section = "A]x", .key = "k", .value = "v"},
      {.name = "line_break_in_section", .section = "A\nB", .key = "k", .value = "v"},
      {.name = "empty_key", .section = "A", .key = "", .value = "v"},
      {.name = "equals_in_key", .section = "A", .key = "a=b", .value = "v"},
      {.name = "key_read_as_header", .section = "A", .key = "[B", .value = "v"},
      {.name = "key_read_as_comment", .section = "A", .key = ";k", .value = "v"},
      {.name = "line_feed_in_value", .section = "A", .key = "k", .value = "1\n[B]"},
      {.name = "carriage_return_in_value", .section = "A", .key = "k", .value = "1\r2"},
      {.name = "nul_in_value", .section = "A", .key = "k", .value = std::string("1\0002", 3)},
  };
  const std::string before = "[A]\r\nk=1\r\n";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Profile profile = Profile::from_text(before);
    Status written = profile.write(row.section, row.key, row.value);
    ASSERT_FALSE(written.has_value());
    EXPECT_EQ(written.error().code, ErrorCode::kInvalidArgument);
    EXPECT_EQ(profile.text(), before);
  }
}

TEST(ProfileKeys, ListedOnceInFileOrderAsSpelled) {
  Profile profile = Profile::from_text(
      "[Color]\r\nChoix=0\r\n; c\r\nLine  width=2\r\nCHOIX=1\r\n=orphan\r\n[Paper]\r\nTime=1\r\n");
  EXPECT_EQ(profile.section_keys("COLOR"), (std::vector<std::string>{"Choix", "Line  width"}));
  EXPECT_TRUE(profile.section_keys("Display").empty());
  EXPECT_EQ(profile.section_names(), (std::vector<std::string>{"Color", "Paper"}));
}

TEST(ProfileDelete, LaterReadsGiveTheDefault) {
  Profile profile = Profile::from_text(
      "[A]\r\nk=1\r\nj=2\r\nK=3\r\n\r\n[B]\r\nk=4\r\n\r\n[b]\r\nx=5\r\n[C]\r\nc=6\r\n");
  EXPECT_TRUE(profile.delete_key("a", "K"));
  EXPECT_EQ(profile.read("A", "k", "none", 50), "none");
  EXPECT_EQ(profile.read("A", "j", "none", 50), "2");
  EXPECT_FALSE(profile.delete_key("A", "k"));
  EXPECT_FALSE(profile.delete_key("Z", "k"));

  EXPECT_TRUE(profile.delete_section("B"));
  EXPECT_EQ(profile.read("B", "x", "none", 50), "none");
  EXPECT_EQ(profile.text(), "[A]\r\nj=2\r\n\r\n[C]\r\nc=6\r\n");

  EXPECT_TRUE(profile.delete_section("c"));
  EXPECT_EQ(profile.text(), "[A]\r\nj=2\r\n");
  EXPECT_FALSE(profile.delete_section("C"));
}

TEST_F(ProfileFileTest, MissingFileGivesDefaultAndIsNotCreated) {
  const fs::path path = folder_ / "none" / "Korvan32.INI";
  EXPECT_EQ(profile_read(path, "DROMO", "File", "C:\\KORVANE\\DATA\\DEMO1\\DEMO1.KV5", 89),
            "C:\\KORVANE\\DATA\\DEMO1\\DEMO1.KV5");
  EXPECT_TRUE(profile_section_keys(path, "DROMO").empty());
  EXPECT_FALSE(fs::exists(path.parent_path()));
}

TEST_F(ProfileFileTest, WriteMakesFolderAndCrlfFileThatReadsBack) {
  const fs::path path = folder_ / "settings" / "Korvan32.INI";
  ASSERT_TRUE(profile_write(path, "Color", "Line  width", " 2").has_value());
  ASSERT_TRUE(profile_write(path, "DROMO", "File", "/data/demo1.kv5").has_value());
  ASSERT_TRUE(profile_write(path, "color", "LINE  WIDTH", " 3").has_value());
  EXPECT_EQ(read_file(path),
            "[Color]\r\nLine  width= 3\r\n\r\n[DROMO]\r\nFile=/data/demo1.kv5\r\n");
  EXPECT_EQ(profile_read(path, "COLOR", "Line  width", "2", 50), "3");
  EXPECT_EQ(profile_read(path, "Color", "Line width", "2", 50), "2");
}

TEST_F(ProfileFileTest, RewriteKeepsUnknownKeysCommentsAndLeavesNoTemporaryFile) {
  const fs::path path = folder_ / "Korvan32.INI";
  write_file(path, "; written by hand\n[korvane]\nLangue=E\nMyOwnKey = kept \n\n[Other]\nx=1\n");
  ASSERT_TRUE(profile_write(path, "KORVANE", "Langue", "F").has_value());
  ASSERT_TRUE(profile_write(path, "korvane", "Units", "meters").has_value());
  EXPECT_EQ(read_file(path),
            "; written by hand\r\n[korvane]\r\nLangue=F\r\nMyOwnKey = kept \r\nUnits=meters\r\n\r\n"
            "[Other]\r\nx=1\r\n");
  EXPECT_EQ(folder_entries(folder_), std::vector<std::string>{"Korvan32.INI"});
}

TEST_F(ProfileFileTest, ProfileLoadsOnceAndSavesOnce) {
  const fs::path path = folder_ / "Korvan32.INI";
  write_file(path, "[Array]\r\nShot=5\r\n");
  Result<Profile> loaded = Profile::load(path);
  ASSERT_TRUE(loaded.has_value());
  Profile profile = loaded.value();
  EXPECT_EQ(profile.read("array", "shot", "1", 50), "5");
  ASSERT_TRUE(profile.write("Array", "Receiver", " 24").has_value());
  ASSERT_TRUE(profile.write("KV11", "Nombre_Version", "1").has_value());
  EXPECT_EQ(read_file(path), "[Array]\r\nShot=5\r\n") << "nothing written before save";
  ASSERT_TRUE(profile.save(path).has_value());
  EXPECT_EQ(read_file(path),
            "[Array]\r\nShot=5\r\nReceiver= 24\r\n\r\n[KV11]\r\nNombre_Version=1\r\n");
}

TEST_F(ProfileFileTest, RewriteKeepsPermissionsAndFollowsLinks) {
  const fs::path target = folder_ / "real.ini";
  const fs::path link = folder_ / "Korvan32.INI";
  write_file(target, "[A]\r\nk=1\r\n");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  fs::create_symlink(target, link);
  ASSERT_TRUE(profile_write(link, "A", "k", "2").has_value());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read_file(target), "[A]\r\nk=2\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(ProfileFileTest, UnreadablePathGivesDefaultAndIsNeverOverwritten) {
  const fs::path path = folder_ / "Korvan32.INI";
  fs::create_directory(path);
  EXPECT_EQ(profile_read(path, "A", "k", "dflt", 50), "dflt");
  Status written = profile_write(path, "A", "k", "1");
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error().code, ErrorCode::kOpenFailed);
  EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(ProfileFileTest, FailedWriteLeavesOldFile) {
  const fs::path blocker = folder_ / "plain-file";
  write_file(blocker, "x");
  Status into_file = profile_write(blocker / "Korvan32.INI", "A", "k", "1");
  ASSERT_FALSE(into_file.has_value());
  EXPECT_EQ(into_file.error().code, ErrorCode::kWriteFailed);

  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const fs::path path = folder_ / "Korvan32.INI";
  write_file(path, "[A]\r\nk=1\r\n");
  fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::remove);
  Status written = profile_write(path, "A", "k", "2");
  fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add);
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error().code, ErrorCode::kWriteFailed);
  EXPECT_EQ(read_file(path), "[A]\r\nk=1\r\n");
  EXPECT_EQ(folder_entries(folder_).size(), 2u);
}

TEST_F(ProfileFileTest, DeletesSaveOnlyWhenSomethingGoes) {
  const fs::path path = folder_ / "Korvan32.INI";
  write_file(path, "[A]\nk=1\nj=2\n\n[B]\nx=1\n");
  ASSERT_TRUE(profile_delete_key(path, "A", "zz").has_value());
  EXPECT_EQ(read_file(path), "[A]\nk=1\nj=2\n\n[B]\nx=1\n");
  ASSERT_TRUE(profile_delete_key(path, "a", "K").has_value());
  ASSERT_TRUE(profile_delete_section(path, "b").has_value());
  EXPECT_EQ(read_file(path), "[A]\r\nj=2\r\n");
  EXPECT_EQ(profile_section_keys(path, "A"), std::vector<std::string>{"j"});
  EXPECT_TRUE(profile_delete_section(folder_ / "missing.ini", "A").has_value());
  EXPECT_FALSE(fs::exists(folder_ / "missing.ini"));
}

}  // namespace
}  // namespace korvane
