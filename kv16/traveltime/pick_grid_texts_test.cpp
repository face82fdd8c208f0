#include "kv16/traveltime/pick_grid_texts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "kv16/project/project_file.h"
#include "kv16/traveltime/test_lines.h"

namespace kv16 {
namespace {

TEST(BuildgridTexts, HoldsHeadingsPicksAndGeometryInTheirFormats) {
  ProjectModel model = test_lines::make_line(3, 5, {-10, 112.5});
  model.Picks(1, 1) = 123.456f;
  model.Picks(2, 3) = 0;
  model.Picks(2, 2) = 7.5f;
  model.Receiver_Table(receiver_row::kElevation, 2) = -3.25f;
  model.Receiver_Table(receiver_row::kDelayTime, 3) = 4.5f;
  model.Shot_Elevation[1] = 100;

  const BuildgridTexts texts = Buildgrid_Texts(model);
  ASSERT_EQ(texts.rows, 6);
  ASSERT_EQ(texts.columns, 6);
  const struct {
    int row;
    int column;
    const char* text;
  } cells[] = {
      {0, 0, ""},          {0, 1, "Shot 1"},    {0, 2, "Shot 2"},  {0, 3, "Distance"},
      {0, 4, "Elevation"}, {0, 5, "Intercept"}, {1, 0, "Geo.  1"}, {3, 0, "Geo.  3"},
      {4, 0, "Distance"},  {5, 0, "Elevation"}, {1, 1, "123.46"},  {2, 2, "7.50"},
      {3, 2, "0.00"},      {2, 3, "05.00"},     {3, 3, "10.00"},   {2, 4, "-03.25"},
      {3, 5, "04.50"},     {4, 1, "-10.00"},    {4, 2, "112.50"},  {5, 1, "100.00"},
      {5, 2, "00.00"},     {4, 3, ""},          {5, 5, ""},
  };
  for (const auto& cell : cells) {
    SCOPED_TRACE(std::to_string(cell.row) + "," + std::to_string(cell.column));
    EXPECT_EQ(texts.at(cell.row, cell.column), cell.text);
  }
}

TEST(BuildgridTexts, NoShotsGiveTheReceiverColumnsOnly) {
  ProjectModel model = test_lines::make_line(2, 5, {});
  const BuildgridTexts texts = Buildgrid_Texts(model);
  EXPECT_EQ(texts.columns, 4);
  EXPECT_EQ(texts.at(0, 1), "Distance");
  EXPECT_EQ(texts.at(0, 3), "Intercept");
  EXPECT_EQ(texts.at(2, 1), "05.00");
}

TEST(ReadBuildgridTexts, TakesTheLeadingNumberOfEveryEditableCell) {
  ProjectModel model = test_lines::make_line(2, 5, {0, 5});
  std::map<std::pair<int, int>, std::string> cells = {
      {{1, 1}, " 12.5"},  {{2, 1}, "12,5"},  {{1, 2}, "abc"}, {{2, 2}, "-1"},   {{1, 3}, "05.00"},
      {{2, 3}, "7.25 m"}, {{1, 4}, "101.5"}, {{2, 5}, "99"},  {{3, 1}, "-2.5"}, {{4, 2}, "88.125"},
  };
  model.Picks(1, 2) = 50;
  model.Receiver_Table(receiver_row::kDelayTime, 2) = 3;
  Read_Buildgrid_Texts(
      [&cells](int row, int column) {
        const auto found = cells.find({row, column});
        return found == cells.end() ? std::string() : found->second;
      },
      model);
  EXPECT_FLOAT_EQ(model.Picks(1, 1), 12.5f);
  EXPECT_FLOAT_EQ(model.Picks(1, 2), 12.0f);
  EXPECT_FLOAT_EQ(model.Picks(2, 1), 0.0f) << "letters read as 0";
  EXPECT_FLOAT_EQ(model.Picks(2, 2), -1.0f);
  EXPECT_FLOAT_EQ(model.Receiver_Table(receiver_row::kDistance, 1), 5.0f);
  EXPECT_FLOAT_EQ(model.Receiver_Table(receiver_row::kDistance, 2), 7.25f);
  EXPECT_FLOAT_EQ(model.Receiver_Table(receiver_row::kElevation, 1), 101.5f);
  EXPECT_FLOAT_EQ(model.Receiver_Table(receiver_row::kElevation, 2), 0.0f);
  EXPECT_FLOAT_EQ(model.Receiver_Table(receiver_row::kDelayTime, 2), 3.0f)
      << "the Intercept column is never read";
  EXPECT_EQ(model.Shot_Position[1], -2.5);
  EXPECT_EQ(model.Shot_Position[2], 0.0);
  EXPECT_EQ(model.Shot_Elevation[2], 88.125);
}

// Showing the grid and reading it back is no edit: values with more digits
// than their cells (a pick read from the file as 42.230003, a distance of
// 12.3456) stay exactly as they were, so the project file does not change;
// a cell the user changed is read.
TEST(ReadBuildgridTexts, CellsThatShowTheModelsValuesLeaveThemAsTheyAre) {
  ProjectModel model = test_lines::make_line(2, 3, {0, 10});
  ProjectModel from_file;
  ASSERT_TRUE(read_project_text(project_file_text(model), from_file).has_value());
  model = from_file;
  const float picks[] = {42.23f, 44.73f, 0.42f, 57.23f, 62.23f, 4.69f};
  for (int k = 0; k < 6; ++k) model.Picks(k / 3 + 1, k % 3 + 1) = picks[k];
  model.Receiver_Table(receiver_row::kDistance, 2) = 12.3456f;
  model.Shot_Elevation[1] = 100.125;
  // As the file reader gives them: picks that save back to their hundredths.
  ASSERT_TRUE(read_project_text(project_file_text(model), from_file).has_value());
  model = from_file;
  model.Receiver_Table(receiver_row::kDistance, 2) = 12.3456f;
  model.Shot_Elevation[1] = 100.125;
  const ProjectModel before = model;
  const std::string file_before = project_file_text(model);

  BuildgridTexts cells = Buildgrid_Texts(model);
  const auto read = [&cells](int row, int column) { return cells.at(row, column); };
  Read_Buildgrid_Texts(read, model);
  EXPECT_TRUE(model == before);
  EXPECT_EQ(project_file_text(model), file_before);

  cells.cells[static_cast<std::size_t>(1 * cells.columns + 2)] = "50.5";
  Read_Buildgrid_Texts(read, model);
  EXPECT_FLOAT_EQ(model.Picks(2, 1), 50.5f) << "an edited cell is read";
  EXPECT_FLOAT_EQ(model.Picks(1, 1), before.Picks(1, 1));
}

TEST(ReadBuildgridTexts, SkipsArrayElementsThatAreMissing) {
  ProjectModel model;
  model.Nb_Shots = 2;
  model.Nb_Geophones = 3;  // counts without arrays, as before a project is sized
  Read_Buildgrid_Texts([](int, int) { return std::string("5"); }, model);
  EXPECT_TRUE(model.Picks.empty());
  EXPECT_TRUE(model.Shot_Position.empty());
}

TEST(BuildgridSizes, WidthAndHeightFollowTheTabControl) {
  const struct {
    const char* name;
    int shots;
    int receivers;
    int tab_width;
    int tab_height;
    BuildgridSizes sizes;
  } rows[] = {
      {.name = "five shots",
       .shots = 5,
       .receivers = 24,
       .tab_width = 15000,
       .tab_height = 9000,
       .sizes = {.column_width = 1250, .grid_height = 5600}},
      {.name = "no shots: width over three",
       .shots = 0,
       .receivers = 2,
       .tab_width = 8000,
       .tab_height = 9000,
       .sizes = {.column_width = 1000, .grid_height = 1200}},
      {.name = "many shots: at least 800",
       .shots = 40,
       .receivers = 2,
       .tab_width = 15000,
       .tab_height = 9000,
       .sizes = {.column_width = 800, .grid_height = 1200}},
      {.name = "half to even",
       .shots = 1,
       .receivers = 2,
       .tab_width = 11250,
       .tab_height = 9000,
       .sizes = {.column_width = 1562, .grid_height = 1200}},
      {.name = "limited by the tab control",
       .shots = 5,
       .receivers = 24,
       .tab_width = 15000,
       .tab_height = 6000,
       .sizes = {.column_width = 1250, .grid_height = 4000}},
      {.name = "then by 5800",
       .shots = 5,
       .receivers = 48,
       .tab_width = 15000,
       .tab_height = 20000,
       .sizes = {.column_width = 1250, .grid_height = 5800}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Buildgrid_Sizes(row.shots, row.receivers, row.tab_width, row.tab_height), row.sizes);
  }
}

}  // namespace
}  // namespace kv16
