#include "recordtools/picker/film_number.h"

#include <gtest/gtest.h>

namespace picker {
namespace {

TEST(FilmNumber, DigitFieldBeforeTheFirstDotOfTheFileName) {
  struct Row {
    const char* name;
    const char* path;
    std::optional<int> number;
    size_t length;
  };
  const Row rows[] = {
      {.name = "three digits", .path = "C:/DATA/SHOT012.DAT", .number = 12, .length = 3},
      {.name = "folder without dot", .path = "LINE1/SHOT05.DAT", .number = 5, .length = 2},
      {.name = "dot in a folder", .path = "/data/line7.a/SHOT05.DAT", .number = 5, .length = 2},
      {.name = "dot in a user's folder",
       .path = "/home/j.smith/line1/SHOT05.DAT",
       .number = 5,
       .length = 2},
      {.name = "digits and dot in a folder, none in the name",
       .path = "/data/v1.2/SHOT.DAT",
       .number = std::nullopt,
       .length = 0},
      {.name = "a folder ending in digits before a dotless name",
       .path = "/data/v1.2/SHOT",
       .number = std::nullopt,
       .length = 0},
      {.name = "Windows separators", .path = "C:\\DATA.1\\SHOT3.DAT", .number = 3, .length = 1},
      {.name = "no digit", .path = "/data/SHOT.DAT", .number = std::nullopt, .length = 0},
      {.name = "no dot", .path = "/data/SHOT05", .number = std::nullopt, .length = 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto field = digit_field(row.path);
    ASSERT_EQ(field.has_value(), row.number.has_value());
    if (!field) continue;
    EXPECT_EQ(field->number, *row.number);
    EXPECT_EQ(field->length, row.length);
  }
}

TEST(FilmNumber, NeighboursKeepTheFieldWidthAndAnOverflowHasNone) {
  struct Row {
    const char* name;
    const char* path;
    int step;
    std::optional<std::string> neighbour;
  };
  const Row rows[] = {
      {.name = "right", .path = "/d/SHOT09.DAT", .step = 1, .neighbour = "/d/SHOT10.DAT"},
      {.name = "left keeps zeros",
       .path = "/d/SHOT010.DAT",
       .step = -1,
       .neighbour = "/d/SHOT009.DAT"},
      {.name = "SHOT9 has no SHOT1 after it",
       .path = "/d/SHOT9.DAT",
       .step = 1,
       .neighbour = std::nullopt},
      {.name = "left of 1", .path = "/d/SHOT1.DAT", .step = -1, .neighbour = std::nullopt},
      {.name = "stays in its folder",
       .path = "/data/v1.2/SHOT05.DAT",
       .step = 1,
       .neighbour = "/data/v1.2/SHOT06.DAT"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto field = digit_field(row.path);
    ASSERT_TRUE(field);
    EXPECT_EQ(neighbour_path(row.path, *field, field->number + row.step), row.neighbour);
  }
}

}  // namespace
}  // namespace picker
