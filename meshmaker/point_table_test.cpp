#include "meshmaker/point_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meshmaker/xyz_controls.h"

namespace meshmaker {
namespace {

using C = PointColumn;

std::vector<std::string> column_texts(const PointTable& table, PointColumn column) {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < table.line_count(); ++i) texts.push_back(table.shown_text(i, column));
  return texts;
}

using Texts = std::vector<std::string>;

const std::string kThreePoints = "1,100,200,50\r\n2,105,200,50\r\n3,112,200,50\r\n";

TEST(PointTable, SpacingCheckMarksTheDistancesThatStray) {
  const PointTable table = read_points(kThreePoints, {.spacing = 5, .percent = 20}, 10, 10);
  ASSERT_EQ(table.line_count(), 3);
  EXPECT_EQ(column_texts(table, C::kRow), (Texts{"1", "2", "3"}));
  EXPECT_EQ(column_texts(table, C::kX), (Texts{"100.0", "105.0", "112.0"}));
  EXPECT_EQ(column_texts(table, C::kDistXY), (Texts{"", "5.0", "7.0"}));
  EXPECT_EQ(column_texts(table, C::kDistXYZ), (Texts{"", "5.0", "7.0"}));
  EXPECT_EQ(table.rows[0].check, SpacingCheck::kNone);
  EXPECT_EQ(table.rows[1].check, SpacingCheck::kWhite);
  EXPECT_EQ(table.rows[2].check, SpacingCheck::kRed);
  // (5 + 7) / 2 distances, not / 3 lines.
  EXPECT_EQ(table.mean_spacing, 6);

  // Checked against the mean: 5 and 7 are both within 20 % of 6.
  const PointTable again = read_points(kThreePoints, {.spacing = 6, .percent = 20}, 10, 10);
  EXPECT_EQ(again.rows[2].check, SpacingCheck::kWhite);
}

TEST(PointTable, DistancesAreThreeDimensionalFromTheValuesRead) {
  // 3-4-0 horizontally, then 12 up: 5 and 13; the check uses dXYZ.
  const PointTable table =
      read_points("a,10,20,1\nb,13,24,13\n", {.spacing = 5, .percent = 10}, 1, 10000);
  EXPECT_EQ(table.shown_text(1, C::kDistXY), "5.0000");
  EXPECT_EQ(table.shown_text(1, C::kDistXYZ), "13.0000");
  EXPECT_EQ(table.rows[1].check, SpacingCheck::kRed);
  EXPECT_EQ(table.mean_spacing, 5);
}

TEST(PointTable, FactorsChooseOnlyWhatTheCellsShow) {
  struct Row {
    const char* name;
    int16_t xy;
    int16_t z;
    std::string x;
    std::string z_text;
  };
  const Row rows[] = {
      {.name = "factor 1: no decimals, half away from zero",
       .xy = 1,
       .z = 1,
       .x = "101",
       .z_text = "-3"},
      {.name = "factor 10", .xy = 10, .z = 10, .x = "100.5", .z_text = "-2.5"},
      {.name = "factor 10000", .xy = 10000, .z = 10000, .x = "100.5000", .z_text = "-2.5000"},
      {.name = "unknown factor shows nothing", .xy = 0, .z = 7, .x = "", .z_text = ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const PointTable table = read_points("P1,100.5,20,-2.5\r\n", {}, row.xy, row.z);
    EXPECT_EQ(table.shown_text(0, C::kX), row.x);
    EXPECT_EQ(table.shown_text(0, C::kZ), row.z_text);
    // The value itself is kept whatever the cells show.
    EXPECT_EQ(table.rows[0].x.number, 100.5);
  }
}

TEST(PointTable, HeadingWordsAndMissingFieldsStayTexts) {
  const PointTable table = read_points(
      "Station,X,Y,Z\r\n1,100,200,50\r\n2,105,200\r\n3,110,200,50\r\n4,115,200,50\r\n", {}, 10, 10);
  ASSERT_EQ(table.line_count(), 5);
  EXPECT_EQ(table.shown_text(0, C::kStation), "Station");
  EXPECT_EQ(table.shown_text(0, C::kX), "X");
  EXPECT_EQ(table.shown_text(0, C::kZ), "Z");
  // No distance next to the heading, nor on either side of the short line:
  // one short line never shifts the rows after it.
  EXPECT_EQ(table.shown_text(1, C::kDistXY), "");
  EXPECT_EQ(table.shown_text(2, C::kZ), "");
  EXPECT_EQ(table.shown_text(2, C::kDistXY), "");
  EXPECT_EQ(table.shown_text(3, C::kDistXY), "");
  EXPECT_EQ(table.shown_text(4, C::kX), "115.0");
  EXPECT_EQ(table.shown_text(4, C::kDistXY), "5.0");
  EXPECT_EQ(table.mean_spacing, 5);
}

TEST(PointTable, RolesPickTheFieldsOfWideLines) {
  const std::string text = "1,a,100.0,b,200.0,c,50.5\r\n2,a,105.0,b,200.0,c,50.5\r\n";
  const PointTable table =
      read_points(text, {.columns = 7, .roles = {.station = 1, .x = 3, .y = 5, .z = 7}}, 10, 10);
  EXPECT_EQ(table.shown_text(0, C::kStation), "1");
  EXPECT_EQ(table.shown_text(0, C::kX), "100.0");
  EXPECT_EQ(table.shown_text(0, C::kY), "200.0");
  EXPECT_EQ(table.shown_text(0, C::kZ), "50.5");
  EXPECT_EQ(table.shown_text(1, C::kDistXY), "5.0");

  // The same field twice, a role beyond the count, and a role of 0.
  const PointTable odd =
      read_points(text, {.columns = 5, .roles = {.station = 3, .x = 3, .y = 7, .z = 0}}, 10, 10);
  EXPECT_EQ(odd.shown_text(0, C::kStation), "100.0");
  EXPECT_EQ(odd.shown_text(0, C::kX), "100.0");
  EXPECT_EQ(odd.shown_text(0, C::kY), "");
  EXPECT_EQ(odd.shown_text(0, C::kZ), "");

  // 4 columns ignore the roles; a count outside 4..10 reads no field.
  const PointTable four = read_points(
      "1,2,3,4\r\n", {.columns = 4, .roles = {.station = 4, .x = 4, .y = 4, .z = 4}}, 1, 1);
  EXPECT_EQ(four.shown_text(0, C::kX), "2");
  for (int32_t columns : {3, 11}) {
    SCOPED_TRACE(columns);
    const PointTable none = read_points("1,2,3,4\r\n5,6,7,8\r\n", {.columns = columns}, 1, 1);
    ASSERT_EQ(none.line_count(), 2);
    EXPECT_EQ(none.shown_text(1, C::kRow), "2");
    EXPECT_EQ(none.shown_text(1, C::kX), "");
    EXPECT_EQ(none.mean_spacing, 0);
  }
}

TEST(PointTable, ExtentsRatioAndMeanHaveNoDivisionByZero) {
  const PointTable one = read_points("1,100,200,50", {}, 10, 10);
  EXPECT_EQ(one.line_count(), 1);
  EXPECT_EQ(one.shown_text(0, C::kDistXY), "");
  EXPECT_EQ(one.mean_spacing, 0);
  EXPECT_EQ(one.range_x, 0);
  EXPECT_FALSE(one.xy_ratio.has_value());  // Range_Y 0: the box keeps its text

  const PointTable empty = read_points("", {}, 10, 10);
  EXPECT_EQ(empty.line_count(), 0);
  EXPECT_FALSE(empty.mean_spacing.has_value());
  EXPECT_FALSE(empty.range_x.has_value());

  // Extents start at the first point, not at 0: 1000..1010 by 2000..2040.
  const PointTable line = read_points("1,1000,2000,0\n2,1010,2040,0\n", {}, 10, 10);
  EXPECT_EQ(line.range_x, 10);
  EXPECT_EQ(line.range_y, 40);
  EXPECT_EQ(line.xy_ratio, 1);  // 0.25 rounds to 0, shown as 1
  const PointTable wide = read_points("1,10,10,1\n2,260,110,1\n", {}, 10, 10);
  EXPECT_EQ(wide.xy_ratio, 2);  // 2.5, halves to even
  const PointTable huge = read_points("1,1,0,1\n2,1e9,1,1\n", {}, 10, 10);
  EXPECT_FALSE(huge.xy_ratio.has_value());  // beyond 16 bits
}

TEST(PointTable, SeparatorsAreJudgedOnTheLastLine) {
  struct Row {
    const char* name;
    std::string line;
    bool semicolon;
    bool blank;
    std::optional<std::string> message;
  };
  const Row rows[] = {
      {.name = "commas",
       .line = "1,2,3,4",
       .semicolon = false,
       .blank = false,
       .message = "Comma separator"},
      {.name = "commas padded with blanks are commas",
       .line = "1, 100.0, 200.0, 50.5",
       .semicolon = false,
       .blank = false,
       .message = "Comma separator"},
      {.name = "semicolons",
       .line = "1;2;3;4",
       .semicolon = true,
       .blank = false,
       .message = "Semicolon separator"},
      {.name = "semicolons padded",
       .line = "1; 2;\t3",
       .semicolon = true,
       .blank = false,
       .message = "Semicolon separator"},
      {.name = "blanks",
       .line = "1 2 3 4",
       .semicolon = false,
       .blank = true,
       .message = "Space separator"},
      {.name = "tabs",
       .line = "1\t2\t3\t4",
       .semicolon = false,
       .blank = true,
       .message = "TAB separator"},
      {.name = "blanks and tabs: the tab test comes last",
       .line = "1 \t2",
       .semicolon = false,
       .blank = true,
       .message = "TAB separator"},
      {.name = "no separator",
       .line = "12345",
       .semicolon = false,
       .blank = false,
       .message = std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const SeparatorFinding finding = judge_separators(row.line);
    EXPECT_EQ(finding.semicolon_rewrite, row.semicolon);
    EXPECT_EQ(finding.blank_rewrite, row.blank);
    EXPECT_EQ(finding.message, row.message);
  }
}

TEST(PointTable, LinesAndColumnsOfAFile) {
  const FileLines lines = scan_lines("a,b\r\n\r\nc;d\r\n");
  EXPECT_EQ(lines.count, 3);
  EXPECT_EQ(lines.first, "a,b");
  EXPECT_EQ(lines.last, "c;d");
  EXPECT_EQ(scan_lines("x").count, 1);
  EXPECT_EQ(scan_lines("").count, 0);
  EXPECT_EQ(column_count("1,2,3,4"), 4);
  EXPECT_EQ(column_count(""), 1);
  // An empty line in the middle is a row of its own.
  EXPECT_EQ(read_points("1,0,0,0\r\n\r\n2,5,0,0\r\n", {}, 10, 10).line_count(), 3);
  // A byte-order mark is no line, as read_points drops it too: a file of a
  // mark alone has no line and no row.
  EXPECT_EQ(scan_lines("\xEF\xBB\xBF").count, 0);
  EXPECT_EQ(read_points("\xEF\xBB\xBF", {}, 10, 10).line_count(), 0);
  EXPECT_EQ(scan_lines("\xEF\xBB\xBF\"St\",X\r\n1,2").first, "\"St\",X");
}

TEST(XyzControls, RoleBoxesFollowTheColumnCount) {
  struct Row {
    const char* name;
    double count;
    bool shown;
    std::optional<int32_t> refill;
  };
  const Row rows[] = {
      {.name = "4 hides", .count = 4, .shown = false, .refill = std::nullopt},
      {.name = "3 hides", .count = 3, .shown = false, .refill = std::nullopt},
      {.name = "5 lists 1 to 5", .count = 5, .shown = true, .refill = 5},
      {.name = "10 lists 1 to 10", .count = 10, .shown = true, .refill = 10},
      {.name = "11 shows and leaves the lists", .count = 11, .shown = true, .refill = std::nullopt},
      {.name = "not whole", .count = 5.5, .shown = true, .refill = std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const RoleBoxes boxes = change_Nb_Col(row.count);
    EXPECT_EQ(boxes.shown, row.shown);
    EXPECT_EQ(boxes.refill_count, row.refill);
  }
}

TEST(PointTable, LastDataLineFromTheEndAgreesWithTheScan) {
  const std::string texts[] = {
      "",
      "\r\n",
      "1 2 3 4",
      "1 2 3 4\r\n",
      "1 2 3 4\r\n\r\n",
      "a\n \t\n",
      "a\rb\r\r",
      "\xEF\xBB\xBF"
      "x",
      "a\r\n\r\n  \r\n",
      "1;2\n3;4\n\n\n",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(last_data_line(text), scan_lines(text).last_data);
    EXPECT_EQ(first_line(text), scan_lines(text).first);
  }
}

}  // namespace
}  // namespace meshmaker
