#include "kv16/traveltime/pick_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "kv16/project/project_file.h"
#include "kv16/traveltime/pick_grid_texts.h"
#include "platform/grid.h"
#include "shared/numbers.h"

namespace kv16 {
namespace {

ProjectModel sample_line() {
  ProjectModel model;
  auto report =
      Read_Project_File(model, std::filesystem::path(KORVANE_SAMPLE_LINE_DIR) / "LINE1.KV5");
  EXPECT_TRUE(report.has_value());
  return model;
}

QString cell(const QTableWidget& grid, int row, int column) {
  return korvane::grid_text(grid, row, column);
}

TEST(FillBuildgrid, HoldsTheSampleLinesPicksUnderTheirHeadings) {
  const ProjectModel model = sample_line();
  ASSERT_EQ(model.Nb_Shots, 5);
  QTableWidget grid;
  Fill_Buildgrid(grid, model, {.tab_width_twips = 15000, .tab_height_twips = 9000});

  ASSERT_EQ(grid.rowCount(), 27);
  ASSERT_EQ(grid.columnCount(), 9);
  EXPECT_EQ(cell(grid, 0, 1), "Shot 1");
  EXPECT_EQ(cell(grid, 0, 5), "Shot 5");
  EXPECT_EQ(cell(grid, 0, 6), "Distance");
  EXPECT_EQ(cell(grid, 0, 7), "Elevation");
  EXPECT_EQ(cell(grid, 0, 8), "Intercept");
  EXPECT_EQ(cell(grid, 1, 0), "Geo.  1");
  EXPECT_EQ(cell(grid, 24, 0), "Geo.  24");
  EXPECT_EQ(cell(grid, 25, 0), "Distance");
  EXPECT_EQ(cell(grid, 26, 0), "Elevation");
  for (int shot = 1; shot <= 5; ++shot) {
    for (int receiver = 1; receiver <= 24; receiver += 23) {
      SCOPED_TRACE(shot * 100 + receiver);
      EXPECT_EQ(cell(grid, receiver, shot),
                QString::number(static_cast<double>(model.Picks(shot, receiver)), 'f', 2));
    }
  }
  EXPECT_EQ(cell(grid, 1, 6), "02.50");
  EXPECT_EQ(cell(grid, 24, 6), "117.50");
  EXPECT_EQ(cell(grid, 25, 1), "00.00");
  EXPECT_EQ(cell(grid, 25, 2), "30.00");
  EXPECT_EQ(cell(grid, 25, 5), "120.00");
  EXPECT_EQ(grid.currentRow(), 24);
  EXPECT_EQ(grid.currentColumn(), 7);
  EXPECT_EQ(korvane::grid_fixed_rows(grid), 1);
  EXPECT_EQ(korvane::grid_fixed_columns(grid), 1);
  EXPECT_EQ(grid.item(3, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
  EXPECT_EQ(grid.font().pointSizeF(), 9);
}

TEST(ReadBuildgrid, TakesEditedCellsIntoTheModel) {
  ProjectModel model = sample_line();
  ASSERT_EQ(model.Nb_Shots, 5);
  const float untouched = model.Picks(2, 5);
  QTableWidget grid;
  Fill_Buildgrid(grid, model);
  korvane::grid_set_text(grid, 5, 3, " 42.25");  // shot 3 at receiver 5
  korvane::grid_set_text(grid, 6, 1, "");        // shot 1 at receiver 6: no pick
  korvane::grid_set_text(grid, 7, 6, "33,5");    // receiver 7 distance
  korvane::grid_set_text(grid, 26, 4, "101.5");  // shot 4 elevation
  korvane::grid_set_text(grid, 3, 8, "999");     // delay time: display only
  const float delay = model.Receiver_Table(receiver_row::kDelayTime, 3);

  Read_Buildgrid(grid, model);
  EXPECT_FLOAT_EQ(model.Picks(3, 5), 42.25f);
  EXPECT_FLOAT_EQ(model.Picks(1, 6), 0.0f);
  EXPECT_FLOAT_EQ(model.Picks(2, 5), untouched);
  EXPECT_FLOAT_EQ(model.Receiver_Table(receiver_row::kDistance, 7), 33.0f);
  EXPECT_EQ(model.Shot_Elevation[4], 101.5);
  EXPECT_FLOAT_EQ(model.Receiver_Table(receiver_row::kDelayTime, 3), delay);

  // A fill then overwrites what was typed into the display-only column.
  Fill_Buildgrid(grid, model);
  EXPECT_EQ(cell(grid, 3, 8),
            QString::fromStdString(korvane::format_pattern_single(delay, "##00.00")));
}

// A line of `shots` shots over `receivers` receivers, every pick 12.5 ms.
ProjectModel line_of(int shots, int receivers) {
  ProjectModel model;
  model.Nb_Shots = static_cast<int16_t>(shots);
  model.Nb_Geophones = static_cast<int16_t>(receivers);
  Size_Project_Arrays(model);
  for (int i = 1; i <= shots; ++i) {
    for (int j = 1; j <= receivers; ++j) model.Picks(i, j) = 12.5f;
  }
  return model;
}

int pixels(const QTableWidget& grid, int twips) {
  return static_cast<int>(std::lround(twips / korvane::twips_per_pixel_x(grid)));
}

// Column 0 shows "Geo.  24" and "Elevation" whole: it is never narrower than
// what Qt's item view asks for its cells, and wider than the other columns
// only where their width would cut a heading.
TEST(FillBuildgrid, HeadingColumnShowsItsHeadingsWhole) {
  struct Row {
    const char* name;
    int shots;
    int tab_width_twips;
    bool widened;  // column 0 wider than its design width
  };
  const Row rows[] = {
      {.name = "many shots: 800 twips cut the headings",
       .shots = 60,
       .tab_width_twips = 15000,
       .widened = true},
      {.name = "sample line's shots in a wide tab: the design width shows them",
       .shots = 5,
       .tab_width_twips = 15000,
       .widened = false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QTableWidget grid;
    Fill_Buildgrid(grid, line_of(row.shots, 24),
                   {.tab_width_twips = row.tab_width_twips, .tab_height_twips = 9000});
    const int part_width =
        pixels(grid, Buildgrid_Sizes(row.shots, 24, row.tab_width_twips, 9000).column_width);
    ASSERT_EQ(korvane::grid_text(grid, 24, 0), "Geo.  24");
    // Qt's own measure of the column's cells (public on the base class).
    const int needed = static_cast<const QAbstractItemView&>(grid).sizeHintForColumn(0);
    EXPECT_GE(grid.columnWidth(0), needed);
    EXPECT_EQ(grid.columnWidth(0), std::max(part_width, needed)) << "widened the least";
    EXPECT_EQ(grid.columnWidth(0) > part_width, row.widened);
    for (int column = 1; column <= row.shots + 2; ++column) {
      ASSERT_EQ(grid.columnWidth(column), part_width) << "column " << column;
    }
  }
}

// The grid lies on a page of the tab control; while another tab is shown
// the page keeps its first size, so the widths follow the tab control. When
// the page is shown, the grid is at its top left (the headings in sight),
// not scrolled to the current cell the fill left.
TEST(FillBuildgrid, OnAHiddenTabPageFollowsTheTabControlAndStaysAtTheTopLeft) {
  QTabWidget tabs;
  auto* chart_page = new QWidget;
  auto* grid_page = new QWidget;
  tabs.addTab(chart_page, "Travel Time");
  tabs.addTab(grid_page, "First break times");
  auto* grid = new QTableWidget(grid_page);
  tabs.resize(400, 300);
  tabs.show();
  tabs.resize(1250, 700);
  QApplication::processEvents();

  const ProjectModel model = line_of(5, 24);
  Fill_Buildgrid(*grid, model);
  const int tab_width_twips = static_cast<int>(tabs.width() * korvane::twips_per_pixel_x(tabs));
  const int tab_height_twips = static_cast<int>(tabs.height() * korvane::twips_per_pixel_y(tabs));
  const BuildgridSizes sizes = Buildgrid_Sizes(5, 24, tab_width_twips, tab_height_twips);
  EXPECT_GT(sizes.column_width, 800) << "the tab control gives the columns more than the least";
  EXPECT_EQ(grid->columnWidth(1), pixels(*grid, sizes.column_width));

  tabs.setCurrentIndex(1);
  QApplication::processEvents();
  ASSERT_GT(grid->horizontalScrollBar()->maximum(), 0) << "the grid scrolls sideways";
  EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
  EXPECT_EQ(grid->currentRow(), 24);
  EXPECT_EQ(grid->currentColumn(), 7);
  tabs.hide();
}

}  // namespace
}  // namespace kv16
