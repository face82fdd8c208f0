#include "kv16/shell/command_line.h"

#include <gtest/gtest.h>

namespace kv16 {
namespace {

TEST(CommandLine, FirstArgumentIsTheProject) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::optional<std::string> want;
  };
  const Row rows[] = {
      {.name = "no argument", .args = {}, .want = std::nullopt},
      {.name = "shorter than four characters", .args = {"a.b"}, .want = std::nullopt},
      {.name = "empty quotes", .args = {"\"\""}, .want = std::nullopt},
      {.name = "absolute", .args = {"/data/LINE1.KV5"}, .want = "/data/LINE1.KV5"},
      {.name = "absolute in quotes", .args = {"\"/data/LINE1.KV5\""}, .want = "/data/LINE1.KV5"},
      {.name = "one quote is kept",
       .args = {"\"/data/LINE1.KV5"},
       .want = "/home/u/\"/data/LINE1.KV5"},
      {.name = "relative", .args = {"DEMO.KV5"}, .want = "/home/u/DEMO.KV5"},
      {.name = "relative in quotes with a folder",
       .args = {"\"../x/DEMO.KV5\""},
       .want = "/home/x/DEMO.KV5"},
      {.name = "blanks stay in the path",
       .args = {"/my data/line 1.KV5"},
       .want = "/my data/line 1.KV5"},
      {.name = "later arguments are ignored", .args = {"/d/A.KV5", "/d/B.KV5"}, .want = "/d/A.KV5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(command_line_project(row.args, "/home/u"), row.want);
  }
}

TEST(CommandLine, DateText) {
  struct Row {
    const char* name;
    int year, month, day;
    std::string want;
  };
  const Row rows[] = {
      {.name = "January has a dot", .year = 2026, .month = 1, .day = 1, .want = " 1 JAN.2026"},
      {.name = "July has none", .year = 2026, .month = 7, .day = 31, .want = " 31 JUL2026"},
      {.name = "March", .year = 2026, .month = 3, .day = 5, .want = " 5 MAR2026"},
      {.name = "December", .year = 2026, .month = 12, .day = 15, .want = " 15 DEC.2026"},
      {.name = "year 2105 still reads 20 and two digits",
       .year = 2105,
       .month = 9,
       .day = 9,
       .want = " 9 SEP.2005"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Make_Date_Text(row.year, row.month, row.day), row.want);
  }
}

}  // namespace
}  // namespace kv16
