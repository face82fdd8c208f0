#include "meshmaker/point_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace meshmaker {
namespace {

using C = PointColumn;
using Texts = std::vector<std::string>;

Texts column(const PointTable& table, PointColumn c) {
  Texts texts;
  for (int32_t i = 0; i < table.shown_rows(); ++i) texts.push_back(table.shown_text(i, c));
  return texts;
}

const char kFour[] = "1,100,200,50\r\n2,105,200,50\r\n3,112,200,50\r\n4,117,200,50\r\n";

TEST(PointEditing, RemovingARowMovesTheRowsUpAndKeepsTheFirstDistances) {
  PointTable table = read_points(kFour, {.spacing = 5, .percent = 20}, 10, 10);
  ASSERT_TRUE(remove_row(table, 0, 5, 20).has_value());
  EXPECT_EQ(table.line_count(), 3);
  EXPECT_EQ(column(table, C::kRow), (Texts{"1", "2", "3", "4"}));
  EXPECT_EQ(column(table, C::kStation), (Texts{"2", "3", "4", ""}));
  // The new row 1 keeps what it had as row 2; the others are fresh.
  EXPECT_EQ(column(table, C::kDistXY), (Texts{"5.0", "7.0", "5.0", ""}));
  EXPECT_EQ(table.rows[1].check, SpacingCheck::kRed);

  PointTable middle = read_points(kFour, {.spacing = 5, .percent = 20}, 10, 10);
  ASSERT_TRUE(remove_row(middle, 1, 5, 20).has_value());
  EXPECT_EQ(column(middle, C::kDistXY), (Texts{"", "12.0", "5.0", ""}));

  // The last row: emptied, one point fewer.
  PointTable last = read_points(kFour, {}, 10, 10);
  ASSERT_TRUE(remove_row(last, 3, 5, 20).has_value());
  EXPECT_EQ(last.line_count(), 3);
  EXPECT_EQ(column(last, C::kStation), (Texts{"1", "2", "3", ""}));

  // An emptied row or a row beyond the table is refused: no point is lost.
  EXPECT_EQ(remove_row(last, 3, 5, 20).error().code, korvane::ErrorCode::kOutOfRange);
  EXPECT_FALSE(remove_row(last, -1, 5, 20).has_value());
  EXPECT_EQ(last.line_count(), 3);
}

TEST(PointEditing, WritesKeepTheValuesNotTheRoundedTexts) {
  PointTable table =
      read_points("3,100.50,200,10.25\r\n4,100.123,200.5,11\r\nA1,1,2,3\r\n", {}, 10, 10);
  EXPECT_EQ(table.shown_text(1, C::kX), "100.1");
  const StationXyzText saved = station_xyz_text(table);
  EXPECT_EQ(saved.text, "3,100.5,200,10.25\r\n4,100.123,200.5,11\r\n0,1,2,3\r\n");
  EXPECT_EQ(saved.skipped, 0);
  EXPECT_EQ(removal_rewrite_text(table), "3,100.5,200,10.25\r\n4,100.123,200.5,11\r\nA1,1,2,3\r\n");

  // A heading row is left out of the station file, with a count.
  const PointTable heading = read_points("Station,X,Y,Z\r\n101,1,2,3\r\n102,4,5,6\r\n", {}, 10, 10);
  const StationXyzText no_heading = station_xyz_text(heading);
  EXPECT_EQ(no_heading.text, "101,1,2,3\r\n102,4,5,6\r\n");
  EXPECT_EQ(no_heading.skipped, 1);
  // The removal rewrite keeps four fields, without blanks.
  const PointTable wide = read_points("1, 2, 3, 4, 5\r\n", {.columns = 5}, 10, 10);
  EXPECT_EQ(removal_rewrite_text(wide), "1,2,3,4\r\n");
}

TEST(PointEditing, ShiftAndSmoothingWritePlainValues) {
  PointTable table =
      read_points("1,0,0,12.50\r\n2,10,5,1\r\n3,40,5,2\r\n4,90,5,x\r\n", {}, 100, 100);
  EXPECT_EQ(table.shown_text(0, C::kZ), "12.50");
  shift_elevations(table, 0);
  EXPECT_EQ(column(table, C::kZ), (Texts{"12.5", "1", "2", "0"}));
  shift_elevations(table, -1.5);
  EXPECT_EQ(column(table, C::kZ), (Texts{"11", "-0.5", "0.5", "-1.5"}));

  smooth_xy(table);
  EXPECT_EQ(column(table, C::kX), (Texts{"0.00", "15", "45", "90.00"}));
  EXPECT_EQ(table.rows[1].y.number, 3.75);
  EXPECT_EQ(table.rows[2].y.number, 5);

  // One or two rows stay; a word next to a row keeps that row.
  PointTable two = read_points("1,0,0,0\r\n2,10,10,0\r\n", {}, 10, 10);
  smooth_xy(two);
  EXPECT_EQ(two.rows[1].x.number, 10);
  PointTable word = read_points("1,0,0,0\r\n2,10,0,0\r\n3,x,0,0\r\n", {}, 10, 10);
  smooth_xy(word);
  EXPECT_EQ(word.rows[1].x.number, 10);
}

TEST(PointEditing, ReplaceAndGridText) {
  struct Row {
    const char* name;
    std::string text, search, replacement, expected;
  };
  const Row rows[] = {
      {.name = "defaults",
       .text = "1;2;3\r\n4;5",
       .search = ";",
       .replacement = ",",
       .expected = "1,2,3\r\n4,5"},
      {.name = "empty search changes nothing",
       .text = "a;b",
       .search = "",
       .replacement = ",",
       .expected = "a;b"},
      {.name = "empty replacement deletes",
       .text = "a;b;",
       .search = ";",
       .replacement = "",
       .expected = "ab"},
      {.name = "not overlapping, left to right",
       .text = "aaaa",
       .search = "aa",
       .replacement = "b",
       .expected = "bb"},
      {.name = "case counts", .text = "Aa", .search = "a", .replacement = "x", .expected = "Ax"},
      {.name = "replacement holding the search",
       .text = "a",
       .search = "a",
       .replacement = "aa",
       .expected = "aa"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(replace_all(row.text, row.search, row.replacement), row.expected);
  }

  PointTable table = read_points("1,100,200,50\r\n2,105,200,50\r\n", {}, 10, 10);
  ASSERT_TRUE(remove_row(table, 1, 5, 20).has_value());
  EXPECT_EQ(grid_text(table),
            ",Station,X,Y,Z,Dist. XY,Dist. XYZ\r\n1,1,100.0,200.0,50.0,,\r\n2,,,,,,\r\n");
}

TEST(PointEditing, InterpolationFillsStationsBetweenKnownOnes) {
  struct Row {
    const char* name;
    std::string input;
    std::string expected;
  };
  const Row rows[] = {
      {.name = "linear between known stations",
       .input = "1,10,100,1\r\n2,20,200,2\r\n5,50,500,5\r\n",
       .expected = "1,10,100,1\r\n2,20,200,2\r\n3,30,300,3\r\n4,40,400,4\r\n5,50,500,5\r\n"},
      {.name = "a point at 0, 0 between known ones is missing",
       .input = "1,10,0,1\r\n2,0,0,9\r\n3,30,0,3\r\n",
       .expected = "1,10,0,1\r\n2,20,0,2\r\n3,30,0,3\r\n"},
      {.name = "decreasing stations give nothing",
       .input = "5,1,1,1\r\n1,2,2,2\r\n",
       .expected = ""},
      {.name = "one record gives nothing", .input = "5,1,1,1\r\n", .expected = ""},
      {.name = "an empty file gives station 0", .input = "", .expected = "0,,,\r\n"},
      {.name = "halves to even: 2.5 is 2, 3.5 is 4",
       .input = "2.5,1,1,1\r\n3.5,3,3,3\r\n",
       .expected = "2,1,1,1\r\n3,2,2,2\r\n4,3,3,3\r\n"},
      {.name = "before the first known station nothing is filled; out of range skipped",
       .input = "1,0,0,0\r\n9,1,1,1\r\n4,6,6,6\r\n",
       .expected = "1,0,0,0\r\n2,,,\r\n3,,,\r\n4,6,6,6\r\n"},
      {.name = "an empty record still fills its station",
       .input = "1,1,1,1\r\n2,,,\r\n",
       .expected = "1,1,1,1\r\n2,0,0,0\r\n"},
      {.name = "a heading line is left out",
       .input = "Station,X,Y,Z\r\n1,1,1,1\r\n3,3,3,3\r\n",
       .expected = "1,1,1,1\r\n2,2,2,2\r\n3,3,3,3\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const korvane::Result<std::string> out = interpolate_stations(row.input);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, row.expected);
  }
  // A typing slip in a station would ask for a huge table: refused.
  const korvane::Result<std::string> huge = interpolate_stations("1,1,1,1\r\n20000000,2,2,2\r\n");
  ASSERT_FALSE(huge.has_value());
  EXPECT_EQ(huge.error().code, korvane::ErrorCode::kOutOfRange);
  EXPECT_FALSE(interpolate_stations("1e300,1,1,1\r\n2,2,2,2\r\n").has_value());
}

}  // namespace
}  // namespace meshmaker
