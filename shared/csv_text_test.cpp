#include "shared/csv_text.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(CsvText, SplitsLinesAndCells) {
  struct Row {
    const char* name;
    std::string_view text;
    std::vector<CsvRow> rows;
  };
  const Row rows[] = {
      {.name = "empty text has no row", .text = "", .rows = {}},
      {.name = "one empty line", .text = "\r\n", .rows = {{""}}},
      {.name = "CRLF lines, last line end makes no row",
       .text = "a,b\r\nc,d\r\n",
       .rows = {{"a", "b"}, {"c", "d"}}},
      {.name = "LF and lone CR end lines too", .text = "a\nb\rc", .rows = {{"a"}, {"b"}, {"c"}}},
      {.name = "blank line inside is an empty row",
       .text = "a\r\n\r\nb\r\n",
       .rows = {{"a"}, {""}, {"b"}}},
      {.name = "blanks of number texts kept",
       .text = " 0, .5 ,-1\r\n",
       .rows = {{" 0", " .5 ", "-1"}}},
      {.name = "empty cells and trailing separator",
       .text = ",X,,\r\n",
       .rows = {{"", "X", "", ""}}},
      {.name = "ragged lines keep their own widths",
       .text = "1,2,3\r\n4\r\n",
       .rows = {{"1", "2", "3"}, {"4"}}},
      {.name = "quoted cell holds separator, quote and line end",
       .text = "\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\n",
       .rows = {{"a,b", "say \"hi\"", "two\r\nlines"}}},
      {.name = "quote inside a cell is plain text",
       .text = "5\" disk,x\r\n",
       .rows = {{"5\" disk", "x"}}},
      {.name = "unclosed quote is kept as text",
       .text = "\"open,x\r\ny\r\n",
       .rows = {{"\"open", "x"}, {"y"}}},
      {.name = "byte-order mark dropped",
       .text = "\xEF\xBB\xBFStation,X\r\n",
       .rows = {{"Station", "X"}}},
      {.name = "UTF-8 text kept", .text = "N\xC2\xB0,1\r\n", .rows = {{"N\xC2\xB0", "1"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(split_csv_text(row.text), row.rows);
  }
}

TEST(CsvText, SemicolonSeparator) {
  EXPECT_EQ(split_csv_text("1;2,5\r\n", ';'), (std::vector<CsvRow>{{"1", "2,5"}}));
  EXPECT_EQ(join_csv_text({{"1", "2,5"}}, ';'), "1;2,5\r\n");
}

TEST(CsvText, JoinsAsTheGridWroteIt) {
  // Heading row with an empty first cell, numbers with their leading blank,
  // empty cells at the end of a row: all written as they stand.
  const std::vector<CsvRow> rows = {{"", "X", "Y"}, {" 119", " 10.5", ""}, {"", "", ""}};
  EXPECT_EQ(join_csv_text(rows), ",X,Y\r\n 119, 10.5,\r\n,,\r\n");
  EXPECT_EQ(join_csv_text({}), "");
}

TEST(CsvText, QuotedCellsComeBackUnchanged) {
  const std::vector<CsvRow> rows = {
      {"a,b", "say \"hi\"", "two\r\nlines", "lone\rCR", "\"", ""},
      {" plain ", "N\xC2\xB0"},
  };
  const std::string text = join_csv_text(rows);
  EXPECT_EQ(text.substr(0, 9), "\"a,b\",\"sa");
  EXPECT_EQ(split_csv_text(text), rows);

  // A first cell that begins with a byte-order mark keeps it: written bare,
  // the reader would take the mark for the file's own and drop it.
  const std::vector<CsvRow> marked = {{"\xEF\xBB\xBFStation", "X"}, {"\xEF\xBB\xBF"}};
  EXPECT_EQ(join_csv_text(marked), "\"\xEF\xBB\xBFStation\",X\r\n\xEF\xBB\xBF\r\n");
  EXPECT_EQ(split_csv_text(join_csv_text(marked)), marked);
}

}  // namespace
}  // namespace korvane
