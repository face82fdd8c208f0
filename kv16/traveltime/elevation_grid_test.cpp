#include "kv16/traveltime/elevation_grid.h"

#include <gtest/gtest.h>

#include <QTableWidget>

#include "kv16/project/program_state.h"
#include "kv16/traveltime/pick_grid.h"
#include "kv16/traveltime/test_lines.h"
#include "platform/grid.h"

namespace kv16 {
namespace {

TEST(ElevationGrid, ReadsTheShotRowAndRewritesTheElevationCells) {
  // Receivers every 10 m on a 50 m line, shots at 0 and 50.
  ProjectModel model = test_lines::make_line(6, 10, {0, 50});
  QTableWidget grid;
  Fill_Buildgrid(grid, model);
  // The shot elevations as typed into the grid's row NG + 2 = 8.
  korvane::grid_set_text(grid, 8, 1, "100");
  korvane::grid_set_text(grid, 8, 2, "110 m");
  display_state().Current_Shot = 5;
  EXPECT_EQ(Update_Receiver_Elevations(grid, model), 4);
  EXPECT_EQ(display_state().Current_Shot, 5);
  EXPECT_EQ(value_of(model.Shot_Elevation[2]), 110);
  // Column NS + 2 = 4: receiver 3 at 20 m.
  EXPECT_EQ(korvane::grid_text(grid, 3, 4), "104.00");
  EXPECT_EQ(korvane::grid_text(grid, 1, 4), "00.00");
  EXPECT_EQ(korvane::grid_text(grid, 8, 2), "110.00");
  EXPECT_EQ(grid.item(3, 4)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
}

}  // namespace
}  // namespace kv16
