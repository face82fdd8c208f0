#include "kv16/traveltime/pick_grid.h"

#include <gtest/gtest.h>

#include <QTableWidget>
#include <filesystem>

#include "kv16/project/project_file.h"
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

}  // namespace
}  // namespace kv16
