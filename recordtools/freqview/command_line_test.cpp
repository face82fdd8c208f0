#include "recordtools/freqview/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace freqview {
namespace {

TEST(CommandLine, ItemsInAnyOrderAreRead) {
  const std::vector<std::string> items = {"ltr=24", "fpt=0", "f=/data/line 1/LINE1.su", "ftr=1",
                                          "lpt=511"};
  auto line = parse_command_line(items);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->su_path, "/data/line 1/LINE1.su");
  EXPECT_EQ(line->first_sample, 0);
  EXPECT_EQ(line->last_sample, 511);
  EXPECT_EQ(line->first_trace, 1);
  EXPECT_EQ(line->last_trace, 24);
}

TEST(CommandLine, PathKeepsEverythingAfterItsKeyword) {
  const std::vector<std::string> items = {"f=a=b;rm -rf x", "fpt=3", "lpt=4", "ftr=2", "ltr=2"};
  auto line = parse_command_line(items);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->su_path, "a=b;rm -rf x");
  EXPECT_EQ(line->first_trace, line->last_trace);
}

TEST(CommandLine, FaultyLinesAreRefused) {
  struct Row {
    const char* name;
    std::vector<std::string> items;
  };
  const Row rows[] = {
      {.name = "no items", .items = {}},
      {.name = "four items", .items = {"f=a.su", "fpt=0", "lpt=10", "ftr=1"}},
      {.name = "a sixth item", .items = {"f=a.su", "fpt=0", "lpt=10", "ftr=1", "ltr=2", "x=1"}},
      {.name = "file missing", .items = {"g=a.su", "fpt=0", "lpt=10", "ftr=1", "ltr=2"}},
      {.name = "file empty", .items = {"f=", "fpt=0", "lpt=10", "ftr=1", "ltr=2"}},
      {.name = "keyword in upper case", .items = {"F=a.su", "fpt=0", "lpt=10", "ftr=1", "ltr=2"}},
      {.name = "number keyword in upper case",
       .items = {"f=a.su", "FPT=0", "lpt=10", "ftr=1", "ltr=2"}},
      {.name = "keyword twice", .items = {"f=a.su", "fpt=0", "fpt=1", "ftr=1", "ltr=2"}},
      {.name = "number empty", .items = {"f=a.su", "fpt=", "lpt=10", "ftr=1", "ltr=2"}},
      {.name = "number with a fraction",
       .items = {"f=a.su", "fpt=0", "lpt=10.5", "ftr=1", "ltr=2"}},
      {.name = "number with letters", .items = {"f=a.su", "fpt=0", "lpt=10", "ftr=1x", "ltr=2"}},
      {.name = "number too large",
       .items = {"f=a.su", "fpt=0", "lpt=99999999999", "ftr=1", "ltr=2"}},
      {.name = "minus one counts as missing",
       .items = {"f=a.su", "fpt=0", "lpt=10", "ftr=1", "ltr=-1"}},
      {.name = "first sample negative", .items = {"f=a.su", "fpt=-5", "lpt=10", "ftr=1", "ltr=2"}},
      {.name = "first trace zero", .items = {"f=a.su", "fpt=0", "lpt=10", "ftr=0", "ltr=2"}},
      {.name = "first trace negative", .items = {"f=a.su", "fpt=0", "lpt=10", "ftr=-3", "ltr=2"}},
      {.name = "fpt equal to lpt", .items = {"f=a.su", "fpt=10", "lpt=10", "ftr=1", "ltr=2"}},
      {.name = "fpt above lpt", .items = {"f=a.su", "fpt=11", "lpt=10", "ftr=1", "ltr=2"}},
      {.name = "ltr below ftr", .items = {"f=a.su", "fpt=0", "lpt=10", "ftr=3", "ltr=2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto line = parse_command_line(row.items);
    ASSERT_FALSE(line.has_value());
    EXPECT_EQ(line.error().code, korvane::ErrorCode::kInvalidArgument);
  }
}

}  // namespace
}  // namespace freqview
