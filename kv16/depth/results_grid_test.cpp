#include "kv16/depth/results_grid.h"

#include <gtest/gtest.h>

#include "kv16/traveltime/test_lines.h"
#include "shared/csv_text.h"

namespace kv16 {
namespace {

ProjectModel three_shots(const std::string& name) {
  ProjectModel model = test_lines::make_line(11, 10, {0, 50, 100});
  model.Project_Name = name;
  return model;
}

void two_layers(ProjectModel& model, int shot) {
  model.Velocity_A(shot, 1) = model.Velocity_B(shot, 1) = 500;
  model.Velocity_A(shot, 2) = model.Velocity_B(shot, 2) = 2000;
  model.Shot_Thickness(shot, 1) = 10;
}

TEST(ResultsGrid, StationsFollowTheProjectName) {
  InterpretationState state;
  struct Case {
    const char* name;
    std::vector<std::string> stations;
  };
  for (const Case& c : {Case{"120", {"119", "120", "121"}}, Case{"line1", {"-1", "0", "1"}},
                        Case{"7.5b", {"6", "8", "8"}}}) {
    SCOPED_TRACE(c.name);
    const ResultRows rows = Results_Rows(three_shots(c.name), state);
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(rows[k + 1][0], c.stations[k]);
  }
  // Only the shots inside the line.
  ProjectModel offsets = test_lines::make_line(11, 10, {-30, 0, 50, 100, 130});
  offsets.Project_Name = "120";
  const ResultRows rows = Results_Rows(offsets, state);
  EXPECT_EQ(rows.size(), 4u);
}

TEST(ResultsGrid, CsvLinesAsSheetoutReadsThem) {
  ProjectModel model = three_shots("120");
  two_layers(model, 1);
  // Shot 2: four layers, shot 3 two again: nothing carried over.
  const int16_t four[] = {500, 1500, 3000, 4500, 6000};
  for (int k = 1; k <= 5; ++k) model.Velocity_A(2, k) = model.Velocity_B(2, k) = four[k - 1];
  two_layers(model, 3);
  InterpretationState state;
  const ResultRows rows = Results_Rows(model, state);
  const std::string text = korvane::join_csv_text(rows);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), ",X,Y,Z,V1,E1,V2,E2,V3,E3,V4,E4,V5");
  const std::vector<korvane::CsvRow> lines = korvane::split_csv_text(text);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(korvane::join_csv_text({lines[1]}), "119,,,,500,10,2000,,0,, 0,, 0\r\n");
  EXPECT_EQ(lines[2][10], " 4500");
  EXPECT_EQ(lines[2][12], " 6000");
  EXPECT_EQ(lines[3][8], "0");
  EXPECT_EQ(lines[3][10], " 0");
}

TEST(ResultsGrid, NameCaptionAndXyzByStation) {
  EXPECT_EQ(Results_Csv_Name("/d/Line 1/120.KV5"), "/d/Line 1/120.csv");
  EXPECT_EQ(Results_Csv_Name("/D/Line1.KV5"), "/D/Line1.csv");
  EXPECT_EQ(Results_Csv_Name(""), "");
  EXPECT_EQ(Results_Caption("line1", "26/12/2026"), "Seismic Profile  LINE1    Date: 26/12/2026");

  struct Case {
    const char* name;
    const char* file;
    std::vector<std::string> x;  // of stations 119, 120, 121
  };
  const Case cases[] = {
      {.name = "comma", .file = "119,1,2,3\r\n120,4,5,6\r\n121,7,8,9\r\n", .x = {"1", "4", "7"}},
      {.name = "semicolon", .file = "119;1.5;2;3\n120;4;5;6\n121;7;8;9\n", .x = {"1.5", "4", "7"}},
      {.name = "semicolon, decimal commas",
       .file = "119;100,5;2;3\n120;4;5;6\n121;7,25;8;9\n",
       .x = {"100.5", "4", "7.25"}},
      {.name = "reversed", .file = "121,7,8,9\n120,4,5,6\n119,1,2,3\n", .x = {"1", "4", "7"}},
      {.name = "missing station", .file = "119,1,2,3\n121,7,8,9\n", .x = {"1", "", "7"}},
      {.name = "heading line",
       .file = "station,X,Y,Z\n119,1,2,3\n120,4,5,6\n",
       .x = {"1", "4", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InterpretationState state;
    ResultRows rows = Results_Rows(three_shots("120"), state);
    const auto points =
        korvane::read_station_xyz(c.file, {.accept_semicolon = true, .skip_heading = true});
    ASSERT_TRUE(points.has_value());
    Apply_Station_Xyz(rows, korvane::station_xyz_by_station(points.value()));
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(rows[k + 1][1], c.x[k]) << k;
  }
}

}  // namespace
}  // namespace kv16
