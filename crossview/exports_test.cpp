#include "crossview/exports.h"

#include <gtest/gtest.h>

#include "shared/test_support.h"

namespace crossview {
namespace {

namespace ts = korvane::test_support;

TEST(Exports, PictureNameCutsFourCharacters) {
  EXPECT_EQ(picture_name("line1.csv"), "line1_profil.svg");
  EXPECT_EQ(picture_name("line12"), "li_profil.svg");
  EXPECT_EQ(picture_name("a.c"), std::nullopt);
  EXPECT_EQ(picture_name(""), std::nullopt);
}

TEST(Exports, SemicolonFormKeepsEmptyFieldsAndLeavesNoTemporaryFile) {
  EXPECT_EQ(semicolon_text("12,100.5,,3"), "12;100.5;;3\r\n");
  EXPECT_EQ(semicolon_text(",X\r\n1,2\n3,4\r"), ";X\r\n1;2\r\n3;4\r\n");
  ts::TempFolder folder;
  const auto path = folder / "line1.csv";
  ts::write_file(path, ",X,Y\r\n12,100.5,,3\r\n");
  ASSERT_TRUE(convert_to_semicolons(path.string()));
  EXPECT_EQ(ts::read_file(path), ";X;Y\r\n12;100.5;;3\r\n");
  EXPECT_EQ(ts::folder_entries(folder.path()), std::vector<std::string>{"line1.csv"});
  EXPECT_FALSE(convert_to_semicolons((folder / "none.csv").string()));
}

TEST(Exports, SaveGridTakesRowsByStation) {
  CrossviewState state;
  state.File_First_Station = 1;
  state.First_Station = 5;
  state.Last_Station = 8;
  state.Profile_Length = 77;
  std::vector<korvane::CsvRow> grid{{"", "X", "Y"}};
  for (int s = 1; s <= 10; ++s) {
    grid.push_back({std::to_string(s), std::to_string(3 * s), std::to_string(4 * s), "50", "400",
                    "1", "900", "2", "0", "0", "0"});
  }
  Save_Grid(state, grid);
  ASSERT_EQ(state.Profile_Data.size(), 4u);
  EXPECT_EQ(state.Profile_Data[0].station, 5);
  EXPECT_EQ(state.Profile_Data[0].distance, 0);
  EXPECT_DOUBLE_EQ(state.Profile_Data[3].distance, 15);
  EXPECT_DOUBLE_EQ(state.Profile_Length, 15);
  EXPECT_DOUBLE_EQ(state.Max_Thickness, 3);

  // Stations out of order are taken in file order; one station: length 0.
  std::swap(grid[5], grid[9]);
  state.Last_Station = 5;
  Save_Grid(state, grid);
  ASSERT_EQ(state.Profile_Data.size(), 1u);
  EXPECT_EQ(state.Profile_Length, 0);
  EXPECT_EQ(state.grid, grid);
}

TEST(Exports, GridPagesHoldEveryRowAndColumnWithTheHeadingsOnEachPage) {
  struct Case {
    const char* name;
    std::vector<double> widths, heights;
    double width, height;
    std::vector<GridPage> want;
  } cases[] = {
      {.name = "fits one page",
       .widths = {10, 10},
       .heights = {5, 5, 5},
       .width = 100,
       .height = 100,
       .want = {{.rows = {0, 1, 2}, .columns = {0, 1}}}},
      {.name = "rows run on, headings repeated",
       .widths = {10},
       .heights = {5, 5, 5, 5, 5},
       .width = 100,
       .height = 15,
       .want = {{.rows = {0, 1, 2}, .columns = {0}}, {.rows = {0, 3, 4}, .columns = {0}}}},
      {.name = "columns in bands beside the stations, down then across, hidden ones out",
       .widths = {5, 10, 0, 10, 10},
       .heights = {5, 5, 5},
       .width = 24,
       .height = 10,
       .want = {{.rows = {0, 1}, .columns = {0, 1}},
                {.rows = {0, 2}, .columns = {0, 1}},
                {.rows = {0, 1}, .columns = {0, 3}},
                {.rows = {0, 2}, .columns = {0, 3}},
                {.rows = {0, 1}, .columns = {0, 4}},
                {.rows = {0, 2}, .columns = {0, 4}}}},
      {.name = "a column wider than the page stands alone",
       .widths = {5, 50, 10},
       .heights = {5},
       .width = 20,
       .height = 10,
       .want = {{.rows = {0}, .columns = {0, 1}}, {.rows = {0}, .columns = {0, 2}}}},
      {.name = "stations only",
       .widths = {5},
       .heights = {5, 5},
       .width = 20,
       .height = 10,
       .want = {{.rows = {0, 1}, .columns = {0}}}},
      {.name = "no rows", .widths = {10}, .heights = {}, .width = 20, .height = 10, .want = {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(grid_pages(c.widths, c.heights, c.width, c.height), c.want);
  }
}

}  // namespace
}  // namespace crossview
