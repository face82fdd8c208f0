#include "kv16/project/project_model.h"

#include <gtest/gtest.h>

#include "kv16/project/program_state.h"

namespace kv16 {
namespace {

TEST(SizeProjectArrays, GivesEveryArrayItsBoundsAndEmptiesIt) {
  ProjectModel model;
  model.Nb_Shots = 3;
  model.Nb_Geophones = 24;
  model.Total_Time = 12.5;
  model.Remarks[0].cells[3] = "label";
  Size_Project_Arrays(model);
  model.Picks(3, 24) = 7.5f;
  model.Shot_Position[3] = 12.0;
  model.Shot_Thickness(2, 4) = 0.0;

  Size_Project_Arrays(model);

  EXPECT_EQ(model.Picks.upper1(), 3);
  EXPECT_EQ(model.Picks.upper2(), 24);
  for (int i = 0; i <= 3; ++i) {
    for (int j = 0; j <= 24; ++j) EXPECT_EQ(model.Picks(i, j), 0.0f);
  }
  EXPECT_FALSE(model.Shot_Position[3].has_value());
  EXPECT_FALSE(model.Shot_Thickness(2, 4).has_value()) << "sizing empties, it does not write 0";
  EXPECT_EQ(model.Receiver_Table.upper1(), kReceiverRows);
  EXPECT_EQ(model.Receiver_Table.upper2(), 24);
  EXPECT_EQ(model.GRM_Table.upper1(), kGrmRows);
  EXPECT_EQ(model.GRM_Table.upper2(), 24);
  EXPECT_EQ(model.Shot_Elevation.size(), 4u);
  EXPECT_EQ(model.Shot_Work.size(), 4u);
  EXPECT_EQ(model.Shot_Depth.size(), 4u);
  EXPECT_EQ(model.Velocity_A.upper2(), kLayers);
  EXPECT_EQ(model.Velocity_B.upper1(), 3);
  for (const auto* table : {&model.Intercept_A, &model.Intercept_B, &model.Critical_Distance_A,
                            &model.Critical_Distance_B, &model.Shot_Thickness}) {
    EXPECT_EQ(table->upper1(), 3);
    EXPECT_EQ(table->upper2(), kRefractors);
  }
  EXPECT_EQ(model.Total_Time, 12.5) << "scalars are not the arrays' business";
  EXPECT_EQ(model.Remarks[0].cells[3], "label");
}

TEST(ModelAccessors, ShotsAndReceiversOutsideTheLineReadAsNoneOrZero) {
  ProjectModel model;
  model.Nb_Shots = 3;
  model.Nb_Geophones = 4;
  // Before a project is opened the counts stand but the arrays are empty.
  EXPECT_EQ(shot_position(model, 1), std::nullopt);
  EXPECT_EQ(shot_position_or_zero(model, 1), 0);
  EXPECT_EQ(distance_of(model, 1), 0);
  EXPECT_EQ(shot_thickness(model, 1, 1), 0);

  Size_Project_Arrays(model);
  model.Shot_Position[0] = 99.0;  // never used, but there
  model.Shot_Position[1] = -2.5;
  model.Shot_Position[3] = 40.0;
  model.Receiver_Table(receiver_row::kDistance, 4) = 37.5f;
  model.Shot_Thickness(2, 1) = 3.25;
  struct Row {
    int shot;
    std::optional<double> position;
    double or_zero;
  };
  const Row rows[] = {
      {.shot = -1, .position = std::nullopt, .or_zero = 0},
      {.shot = 0, .position = std::nullopt, .or_zero = 99},
      {.shot = 1, .position = -2.5, .or_zero = -2.5},
      {.shot = 2, .position = 0.0, .or_zero = 0},  // no value counts as 0
      {.shot = 3, .position = 40.0, .or_zero = 40},
      {.shot = 4, .position = std::nullopt, .or_zero = 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shot);
    EXPECT_EQ(shot_position(model, row.shot), row.position);
    EXPECT_EQ(shot_position_or_zero(model, row.shot), row.or_zero);
  }
  EXPECT_EQ(distance_of(model, 4), 37.5);
  EXPECT_EQ(distance_of(model, 5), 0);
  EXPECT_EQ(distance_of(model, -1), 0);
  EXPECT_EQ(shot_thickness(model, 2, 1), 3.25);
  EXPECT_EQ(shot_thickness(model, 2, 2), 0) << "no value";
  EXPECT_EQ(shot_thickness(model, 4, 1), 0);
  EXPECT_EQ(shot_thickness(model, 2, kRefractors + 1), 0);

  const std::vector<OptionalNumber> optional{1.5, std::nullopt};
  EXPECT_TRUE(has_element(optional, 1)) << "an element without a value is there";
  EXPECT_FALSE(has_element(optional, 2));
  EXPECT_FALSE(has_element(optional, -1));
  EXPECT_EQ(element_or_zero(optional, 0), 1.5);
  EXPECT_EQ(element_or_zero(optional, 1), 0);
  EXPECT_EQ(element_or_zero(std::vector<double>{2, 4}, 1), 4);
  EXPECT_EQ(element_or_zero(std::vector<double>{2, 4}, 2), 0);
  EXPECT_EQ(element_or_zero(std::vector<double>{2, 4}, -1), 0);
}

TEST(Array2D, AnIndexOutsideTheBoundsNeitherWritesNorReadsTheElements) {
  Array2D<float> picks(2, 3);
  picks(1, 1) = 7;
  struct Row {
    const char* name;
    int i, j;
  };
  const Row rows[] = {
      {.name = "row past the end", .i = 3, .j = 0},
      {.name = "column past the end", .i = 0, .j = 4},
      {.name = "negative row", .i = -1, .j = 2},
      {.name = "negative column", .i = 2, .j = -1},
      {.name = "one past the last element", .i = 2, .j = 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    picks(row.i, row.j) = 99;
    EXPECT_EQ(picks(row.i, row.j), 0) << "what is written outside is dropped";
  }
  const Array2D<float> expected = [] {
    Array2D<float> a(2, 3);
    a(1, 1) = 7;
    return a;
  }();
  EXPECT_EQ(picks, expected) << "no element inside changed";
  Array2D<float> released;
  released(0, 0) = 5;
  EXPECT_EQ(released(0, 0), 0);
  EXPECT_TRUE(Array2D<int16_t>(-1, 4).empty());
}

TEST(ReleaseProjectArrays, EmptiesAllButTheGrmTable) {
  ProjectModel model;
  model.Nb_Shots = 2;
  model.Nb_Geophones = 4;
  Size_Project_Arrays(model);
  model.GRM_Table(3, 2) = 8.0;

  Release_Project_Arrays(model);

  EXPECT_TRUE(model.Picks.empty());
  EXPECT_TRUE(model.Receiver_Table.empty());
  EXPECT_TRUE(model.Shot_Position.empty());
  EXPECT_TRUE(model.Shot_Thickness.empty());
  EXPECT_TRUE(model.Velocity_B.empty());
  EXPECT_TRUE(model.Critical_Distance_B.empty());
  EXPECT_EQ(model.GRM_Table(3, 2), 8.0);
  EXPECT_EQ(model.Nb_Shots, 2);
}

TEST(SplitProjectPath, TakesNameWithoutExtensionAndFolderWithItsSlash) {
  const struct {
    const char* name;
    const char* path;
    const char* project_name;
    const char* project_dir;
  } rows[] = {
      {.name = "folder and name",
       .path = "/data/site.v2/LINE1.KV5",
       .project_name = "LINE1",
       .project_dir = "/data/site.v2/"},
      {.name = "no folder", .path = "LINE1.KV5", .project_name = "LINE1", .project_dir = ""},
      {.name = "name shorter than an extension",
       .path = "/d/a.b",
       .project_name = "",
       .project_dir = "/d/"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ProjectModel model;
    Split_Project_Path(model, row.path);
    EXPECT_EQ(model.Project_Name, row.project_name);
    EXPECT_EQ(model.Project_Dir, row.project_dir);
  }
  ProjectModel untouched;
  untouched.Project_Name = "KEPT";
  Split_Project_Path(untouched, "");
  EXPECT_EQ(untouched.Project_Name, "KEPT");
}

TEST(SaveAs, ExtensionIsAddedToAFileNameWithoutOne) {
  struct Row {
    const char* name;
    std::string chosen;
    std::string want;
  };
  const Row rows[] = {
      {.name = "bare name", .chosen = "/data/line2", .want = "/data/line2.KV5"},
      {.name = "dot in a folder only", .chosen = "/data.old/line2", .want = "/data.old/line2.KV5"},
      {.name = "name with extension", .chosen = "/data/line2.kv5", .want = "/data/line2.kv5"},
      {.name = "no folder", .chosen = "line2", .want = "line2.KV5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(save_as_path(row.chosen), row.want);
  }
}

TEST(AfterProjectSaved, ShowsTheMessageOnlyInBuildAndCorrectAndResetsTheMode) {
  const struct {
    const char* name;
    const char* mode;
    bool message;
  } rows[] = {
      {.name = "build", .mode = "BUILD", .message = true},
      {.name = "correct", .mode = "CORRECT", .message = true},
      {.name = "other case is another mode", .mode = "build", .message = false},
      {.name = "velocity", .mode = "Velocity", .message = false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    DisplayState display;
    display.Mode_Affichage = row.mode;
    display.Mouse_Down_X = 42.0;
    const ProjectSavedNotice notice = after_project_saved("/d/LINE1.KV5", display);
    // The same form as when the project was opened.
    EXPECT_EQ(notice.caption, "Korvane 16.5  [/d/LINE1.KV5]");
    EXPECT_EQ(notice.message.has_value(), row.message);
    EXPECT_EQ(notice.message.value_or(""),
              row.message ? "File: /d/LINE1.KV5 has been recorded" : "");
    EXPECT_EQ(display.Mode_Affichage, "DROMO");
    EXPECT_EQ(display.Mouse_Down_X, 0.0);
  }
}

TEST(ProgramState, AccessorsGiveOneInstanceEach) {
  EXPECT_EQ(&project_model(), &project_model());
  EXPECT_EQ(&settings(), &settings());
  EXPECT_EQ(&display_state(), &display_state());
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
}

TEST(Caption, LastThirtyFiveCharacters) {
  EXPECT_EQ(project_caption("/d/LINE1.KV5"), "Korvane 16.5  [/d/LINE1.KV5]");
  const std::string long_path = "/very/long/folder/name/that/goes/on/and/on/LINE1.KV5";
  EXPECT_EQ(project_caption(long_path),
            "Korvane 16.5  [" + long_path.substr(long_path.size() - 35) + "]");
  // 34 ASCII characters after a two-byte "é": the character is kept whole.
  const std::string accented = "/x/\xC3\xA9" + std::string(34, 'a');
  EXPECT_EQ(project_caption(accented), "Korvane 16.5  [\xC3\xA9" + std::string(34, 'a') + "]");
}

}  // namespace
}  // namespace kv16
