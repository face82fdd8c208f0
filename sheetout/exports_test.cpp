#include "sheetout/exports.h"

#include <gtest/gtest.h>

namespace sheetout {
namespace {

TEST(Exports, ProposedPictureNames) {
  struct Row {
    const char* name;
    std::string project;
    int type;
    std::string expected;
  };
  const Row rows[] = {
      {.name = "travel time",
       .project = "/data/LINE1.KV5",
       .type = 0,
       .expected = "/data/LINE1.svg"},
      {.name = "travel time with delay",
       .project = "/data/LINE1.KV5",
       .type = 3,
       .expected = "/data/LINE1.svg"},
      {.name = "depth section",
       .project = "/data/LINE1.KV5",
       .type = 4,
       .expected = "/data/LINE1z.svg"},
      {.name = "IT + ABC + GRM",
       .project = "/data/LINE1.KV5",
       .type = 7,
       .expected = "/data/LINE1z.svg"},
      {.name = "no project", .project = "", .type = 1, .expected = ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(proposed_picture_name(row.project, row.type), row.expected);
  }
}

}  // namespace
}  // namespace sheetout
