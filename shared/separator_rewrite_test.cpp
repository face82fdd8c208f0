#include "shared/separator_rewrite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "shared/test_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

TEST(SeparatorRewrite, OnlyTheSeparatorsChange) {
  struct Row {
    const char* name;
    SeparatorKind kind;
    std::string text;
    std::string expected;
  };
  const Row rows[] = {
      {.name = "semicolons, CR LF kept",
       .kind = SeparatorKind::kSemicolon,
       .text = "1;10.5;20.5;3.2\r\n2;11;21;3\r\n",
       .expected = "1,10.5,20.5,3.2\r\n2,11,21,3\r\n"},
      {.name = "semicolons leave blanks, quotes and bytes alone",
       .kind = SeparatorKind::kSemicolon,
       .text = "\"N\xB0 1\"; 10 ;\t20\n",
       .expected = "\"N\xB0 1\", 10 ,\t20\n"},
      {.name = "semicolons keep empty fields",
       .kind = SeparatorKind::kSemicolon,
       .text = "1;;3",
       .expected = "1,,3"},
      {.name = "a run of blanks is one comma",
       .kind = SeparatorKind::kBlank,
       .text = "1  100.0   200.0 50.5\r\n",
       .expected = "1,100.0,200.0,50.5\r\n"},
      {.name = "column-aligned lines lose their padding",
       .kind = SeparatorKind::kBlank,
       .text = "    1   100.0  200.0   50.5  \r\n   12  1100.0 1200.0  150.5\r\n",
       .expected = "1,100.0,200.0,50.5\r\n12,1100.0,1200.0,150.5\r\n"},
      {.name = "tabs and mixed runs",
       .kind = SeparatorKind::kBlank,
       .text = "1\t100\t \t200\t50\n",
       .expected = "1,100,200,50\n"},
      {.name = "a lone CR at the end is kept",
       .kind = SeparatorKind::kBlank,
       .text = "1 2 3 4\r",
       .expected = "1,2,3,4\r"},
      {.name = "empty lines are kept by default",
       .kind = SeparatorKind::kBlank,
       .text = "1 2\r\n   \r\n3 4",
       .expected = "1,2\r\n\r\n3,4"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(separators_to_commas(row.text, row.kind), row.expected);
  }
  EXPECT_EQ(separators_to_commas("1;2\r\n\r\n3;4\r\n", SeparatorKind::kSemicolon,
                                 {.drop_empty_lines = true}),
            "1,2\r\n3,4\r\n");
  EXPECT_EQ(
      separators_to_commas("1 2\n  \n3 4\n", SeparatorKind::kBlank, {.drop_empty_lines = true}),
      "1,2\n3,4\n");
}

TEST(SeparatorRewrite, FileIsReplacedOnlyWhenItCanBe) {
  TempFolder folder;
  const fs::path file = folder / "line1.txt";
  test_support::write_file(file, "1;100;200;50\r\n");
  ASSERT_TRUE(rewrite_separators_to_commas(file, SeparatorKind::kSemicolon).has_value());
  EXPECT_EQ(test_support::read_file(file), "1,100,200,50\r\n");

  // Read-only: refused, untouched, even for a user who could write anyway.
  const fs::path locked = folder / "locked.txt";
  test_support::write_file(locked, "1;2;3;4\r\n");
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read);
  const Status refused = rewrite_separators_to_commas(locked, SeparatorKind::kSemicolon);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().code, ErrorCode::kWriteFailed);
  EXPECT_NE(refused.error().detail.find("locked.txt"), std::string::npos);
  EXPECT_EQ(test_support::read_file(locked), "1;2;3;4\r\n");

  // Missing: nothing is made.
  const Status missing = rewrite_separators_to_commas(folder / "none.txt", SeparatorKind::kBlank);
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().code, ErrorCode::kNotFound);
  EXPECT_FALSE(fs::exists(folder / "none.txt"));

  // A folder of that name is an error, never read as a file.
  fs::create_directory(folder / "dir.txt");
  EXPECT_FALSE(rewrite_separators_to_commas(folder / "dir.txt", SeparatorKind::kBlank).has_value());
}

}  // namespace
}  // namespace korvane
