#include "shared/text_util.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace korvane {
namespace {

TEST(TextUtil, TrimRemovesOnlySpacesAndTabsAtTheEnds) {
  EXPECT_EQ(trim(" \t Line  width \t"), "Line  width");
  EXPECT_EQ(trim(" \t "), "");
  EXPECT_EQ(trim("\r\nkey\r\n"), "\r\nkey\r\n") << "line ends are no blanks";
}

TEST(TextUtil, SameNocaseFoldsAsciiLettersOnly) {
  struct Row {
    const char* name;
    std::string_view a;
    std::string_view b;
    bool same;
  };
  const Row rows[] = {
      {.name = "letters of any case", .a = "Demo1.Kv5", .b = "DEMO1.KV5", .same = true},
      {.name = "blanks count", .a = "a.su ", .b = "a.su", .same = false},
      {.name = "bytes above 0x7F as they are", .a = "\xC9T\xC9", .b = "\xE9t\xE9", .same = false},
      {.name = "neighbours of the letter ranges", .a = "@[`{", .b = "`{@[", .same = false},
      {.name = "empty texts", .a = "", .b = "", .same = true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(same_nocase(row.a, row.b), row.same);
  }
}

TEST(TextUtil, NextLineTakesLfAndCrLfAndKeepsALoneCr) {
  std::string_view text = "[A]\r\nk=1\n\na\rb\r";
  std::vector<std::string_view> lines;
  while (!text.empty()) lines.push_back(next_line(text));
  EXPECT_EQ(lines, (std::vector<std::string_view>{"[A]", "k=1", "", "a\rb"}));
}

TEST(TextUtil, ByteOrderMarkDroppedOnlyAtTheStart) {
  EXPECT_EQ(without_utf8_bom("\xEF\xBB\xBF[A]"), "[A]");
  EXPECT_EQ(without_utf8_bom("[A]\xEF\xBB\xBF"), "[A]\xEF\xBB\xBF");
  EXPECT_EQ(without_utf8_bom("\xEF\xBB"), "\xEF\xBB");
}

}  // namespace
}  // namespace korvane
