#include "platform/grid.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cmath>
#include <ostream>

#include "shared/test_support.h"

void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace korvane {
namespace {

// The whole-file helpers of the tests, on the Qt paths and bytes of the grid.
QByteArray read_bytes(const QString& path) {
  return QByteArray::fromStdString(test_support::read_file(path.toStdString()));
}

void write_bytes(const QString& path, const QByteArray& bytes) {
  test_support::write_file(path.toStdString(), bytes.toStdString());
}

// A results CSV as the main program's results grid writes it: empty heading
// over the station column, numbers with their leading blank, empty cells.
const QByteArray kResultsCsv =
    ",X,Y,Z,V1,E1,V2\r\n"
    " 119,,,, 450,3.5, 1800\r\n"
    " 120,10.5,\"a,b\",, 460,, 0\r\n";

TEST(Grid, CsvRoundTripKeepsEveryByte) {
  QTemporaryDir folder;
  const QString in = folder.filePath("Line1.csv");
  const QString out = folder.filePath("copy.csv");
  write_bytes(in, kResultsCsv);

  QTableWidget table;
  grid_set_fixed(table, 1, 1);
  ASSERT_TRUE(grid_load_csv(table, in));
  EXPECT_EQ(table.rowCount(), 3);
  EXPECT_EQ(table.columnCount(), 7);
  EXPECT_EQ(grid_text(table, 0, 0), "");
  EXPECT_EQ(grid_text(table, 0, 6), "V2");
  EXPECT_EQ(grid_text(table, 1, 0), " 119") << "the leading blank of a number stays";
  EXPECT_EQ(grid_text(table, 2, 2), "a,b");
  EXPECT_TRUE(grid_is_fixed_cell(table, 1, 0));
  EXPECT_FALSE(grid_is_fixed_cell(table, 1, 1));

  ASSERT_TRUE(grid_save_csv(table, out));
  EXPECT_EQ(read_bytes(out), kResultsCsv);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2) << "no temporary file left";
}

TEST(Grid, LoadOfDataCellsKeepsHeadingsAndFitsTheRows) {
  QTableWidget table;
  grid_set_size(table, 6, 12);
  grid_set_fixed(table, 1, 1);
  const char* headings[] = {"Station", "X", "Y", "Z"};
  for (int column = 1; column <= 4; ++column) grid_set_text(table, 0, column, headings[column - 1]);
  grid_set_text(table, 5, 3, "stale");  // from an earlier, longer load

  grid_load_csv_text(table, "101,1.0,2.0,3.0\n102,1.5\n", {.include_fixed = false});
  EXPECT_EQ(table.rowCount(), 3) << "heading row and one row a line";
  EXPECT_EQ(table.columnCount(), 12) << "columns only grow, the headings stay";
  EXPECT_EQ(grid_text(table, 0, 1), "Station");
  EXPECT_EQ(grid_text(table, 1, 1), "101");
  EXPECT_EQ(grid_text(table, 1, 4), "3.0");
  EXPECT_EQ(grid_text(table, 2, 2), "1.5");
  EXPECT_EQ(grid_text(table, 2, 3), "") << "cells the line does not reach are emptied";
  EXPECT_EQ(grid_text(table, 1, 0), "") << "the fixed column is not loaded";

  EXPECT_EQ(grid_csv_text(table, {.include_fixed = false}),
            "101,1.0,2.0,3.0,,,,,,,\r\n102,1.5,,,,,,,,,\r\n");

  grid_load_csv_text(table, "1,2,3,4,5,6,7,8,9,10,11,12,13\r\n", {.include_fixed = false});
  EXPECT_EQ(table.columnCount(), 14) << "a wider file widens the table";
}

TEST(Grid, LoadWithFixedCellsTakesTheFileAsItIs) {
  QTableWidget table;
  grid_set_size(table, 10, 10);
  grid_set_fixed(table, 1, 0);
  grid_load_csv_text(table, "h1,h2\r\na,b\r\n");
  EXPECT_EQ(table.rowCount(), 2);
  EXPECT_EQ(table.columnCount(), 2);
  EXPECT_EQ(grid_text(table, 0, 1), "h2");
  grid_load_csv_text(table, "");
  EXPECT_EQ(table.rowCount(), 1) << "never fewer rows than the fixed ones";
}

TEST(Grid, UnreadableFileLeavesTheTable) {
  QTemporaryDir folder;
  QTableWidget table;
  grid_set_size(table, 2, 2);
  grid_set_text(table, 1, 1, "kept");
  Status missing = grid_load_csv(table, folder.filePath("none.csv"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().code, ErrorCode::kNotFound);
  Status folder_path = grid_load_csv(table, folder.path());
  EXPECT_FALSE(folder_path);
  EXPECT_EQ(table.rowCount(), 2);
  EXPECT_EQ(grid_text(table, 1, 1), "kept");
}

TEST(Grid, ReadsWindows1252Files) {
  QTemporaryDir folder;
  const QString path = folder.filePath("stations.csv");
  write_bytes(path, "N\xB0,Z\r\n1, 12.5\r\n");
  QTableWidget table;
  ASSERT_TRUE(grid_load_csv(table, path));
  EXPECT_EQ(grid_text(table, 0, 0), QString::fromUtf8("N\xC2\xB0"));
  const QString copy = folder.filePath("copy.csv");
  ASSERT_TRUE(grid_save_csv(table, copy));
  EXPECT_EQ(read_bytes(copy), "N\xC2\xB0,Z\r\n1, 12.5\r\n") << "written back as UTF-8";
}

TEST(Grid, SaveReplacesTheWholeFileOrNothing) {
  QTemporaryDir folder;
  const QString path = folder.filePath("Line1.csv");
  write_bytes(path, "a much longer old content,that must not survive\r\n");
  QTableWidget table;
  grid_set_size(table, 1, 2);
  grid_set_text(table, 0, 0, "1");
  ASSERT_TRUE(grid_save_csv(table, path));
  EXPECT_EQ(read_bytes(path), "1,\r\n");

  Status bad = grid_save_csv(table, folder.filePath("missing/Line1.csv"));
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().code, ErrorCode::kOpenFailed);
  EXPECT_EQ(read_bytes(path), "1,\r\n");

  // A disk that fills up during the save: an error, and the old file whole.
  grid_set_text(table, 0, 1, "a longer cell than the disk can take");
  {
    test_support::FileSizeLimit full(8);
    Status short_write = grid_save_csv(table, path);
    ASSERT_FALSE(short_write);
    EXPECT_EQ(short_write.error().code, ErrorCode::kWriteFailed);
  }
  EXPECT_EQ(read_bytes(path), "1,\r\n");
}

TEST(Grid, FixedCellsLookFixedAndRefuseEditing) {
  QTableWidget table;
  grid_set_size(table, 3, 3);
  grid_set_fixed(table, 1, 1);
  EXPECT_TRUE(table.horizontalHeader()->isHidden());
  const QColor header_colour = table.palette().color(QPalette::Button);

  struct Row {
    const char* name;
    int row;
    int column;
    bool fixed;
  };
  const Row rows[] = {
      {.name = "corner", .row = 0, .column = 0, .fixed = true},
      {.name = "heading row", .row = 0, .column = 2, .fixed = true},
      {.name = "station column", .row = 2, .column = 0, .fixed = true},
      {.name = "data cell", .row = 1, .column = 1, .fixed = false},
      {.name = "row added later, fixed column", .row = 3, .column = 0, .fixed = true},
      {.name = "column added later, heading row", .row = 0, .column = 3, .fixed = true},
      {.name = "row and column added later", .row = 3, .column = 3, .fixed = false},
  };
  table.setRowCount(4);
  table.setColumnCount(4);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Fixed cells show their look before any text is written into them.
    EXPECT_EQ(table.item(row.row, row.column) != nullptr, row.fixed);
    grid_set_text(table, row.row, row.column, "t");
    const QTableWidgetItem* item = table.item(row.row, row.column);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(grid_is_fixed_cell(table, row.row, row.column), row.fixed);
    EXPECT_EQ(bool(item->flags() & Qt::ItemIsEditable), !row.fixed);
    EXPECT_EQ(item->background().color() == header_colour, row.fixed);
  }

  grid_set_fixed(table, 0, 0);
  const QTableWidgetItem* former = table.item(0, 2);
  ASSERT_NE(former, nullptr);
  EXPECT_TRUE(former->flags() & Qt::ItemIsEditable) << "a cell no longer fixed is editable again";
  EXPECT_EQ(former->background().style(), Qt::NoBrush);
}

TEST(Grid, CellsOutsideTheTableReadEmptyAndIgnoreWrites) {
  QTableWidget table;
  grid_set_size(table, 2, 2);
  EXPECT_EQ(table.item(1, 1), nullptr) << "no item before the cell is written";
  EXPECT_EQ(grid_text(table, 1, 1), "");
  EXPECT_EQ(grid_text(table, 5, 0), "") << "a row beyond the last reads as empty";
  EXPECT_EQ(grid_text(table, -1, 0), "");
  EXPECT_FALSE(grid_set_text(table, 2, 0, "x"));
  EXPECT_FALSE(grid_set_cell_colour(table, 0, 2, 0));
  EXPECT_EQ(table.rowCount(), 2);
  EXPECT_TRUE(grid_set_text(table, 1, 1, "x"));
  EXPECT_EQ(grid_text(table, 1, 1), "x");
  grid_clear(table);
  EXPECT_EQ(grid_text(table, 1, 1), "");
}

TEST(Grid, CellColoursAreBgr) {
  QTableWidget table;
  grid_set_size(table, 1, 1);
  ASSERT_TRUE(grid_set_cell_colour(table, 0, 0, 0xC0C0C0u));
  ASSERT_TRUE(grid_set_text_colour(table, 0, 0, 0x0000FFu));  // red in the low byte
  EXPECT_EQ(table.item(0, 0)->background().color(), QColor(192, 192, 192));
  EXPECT_EQ(table.item(0, 0)->foreground().color(), QColor(255, 0, 0));
  ASSERT_TRUE(grid_set_cell_colour(table, 0, 0, 0x00FF8000u));
  EXPECT_EQ(table.item(0, 0)->background().color(), QColor(0, 128, 255));
}

TEST(Grid, SizesInTwips) {
  QTableWidget table;
  grid_set_size(table, 2, 2);
  const double twips = twips_per_pixel_x(table);
  EXPECT_DOUBLE_EQ(twips, 1440.0 / table.logicalDpiX());
  grid_set_column_width(table, 1, 1500);
  EXPECT_EQ(table.columnWidth(1), std::lround(1500 / twips));
  EXPECT_NEAR(grid_column_width(table, 1), 1500, twips / 2 + 1);
  grid_set_row_height(table, 0, 300);
  EXPECT_EQ(table.rowHeight(0), std::lround(300 / twips_per_pixel_y(table)));
  EXPECT_NEAR(grid_row_height(table, 0), 300, twips_per_pixel_y(table) / 2 + 1);
}

// One pause inside another keeps the widget paused until the outer one
// ends; a widget whose own updates were off stays off.
TEST(UpdatesPause, NestsAndKeepsAWidgetsOwnSetting) {
  QWidget parent;
  QWidget child(&parent);
  {
    const UpdatesPause outer(child);
    { const UpdatesPause inner(child); }
    EXPECT_FALSE(child.updatesEnabled()) << "the inner pause ended the outer one";
  }
  EXPECT_TRUE(child.updatesEnabled());

  // A fill while only the parent's updates are off (a tab page being
  // switched) leaves the child on once the parent is on again.
  parent.setUpdatesEnabled(false);
  { const UpdatesPause pause(child); }
  parent.setUpdatesEnabled(true);
  EXPECT_TRUE(child.updatesEnabled()) << "a parent's pause became the child's own";

  child.setUpdatesEnabled(false);
  { const UpdatesPause pause(child); }
  EXPECT_FALSE(child.updatesEnabled()) << "the widget's own setting was lost";
}

}  // namespace
}  // namespace korvane
