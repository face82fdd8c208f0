#include "kv16/depth/grm_depths.h"

#include <gtest/gtest.h>

#include "kv16/depth/grm_test_line.h"
#include "kv16/project/grm_file.h"
#include "shared/numbers.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::leading_number;

// The depth grid as the window opens it on `model`.
GrmSheet loaded_sheet(const ProjectModel& model) {
  GrmSheet sheet = Empty_GRM_Sheet(model.Nb_Geophones);
  Show_GRM_Table(model, sheet, grm_column::kTbx);
  Place_Shot_Values(model, sheet);
  return sheet;
}

TEST(GrmDepths, ThreeLayerLineGivesTheTextbookDepths) {
  ProjectModel model = test_lines::grm_line();
  GrmSheet sheet = loaded_sheet(model);
  EXPECT_EQ(sheet.at(1, grm_column::kV1), "500");
  EXPECT_EQ(sheet.at(24, grm_column::kV2), "1500");
  EXPECT_EQ(sheet.at(1, grm_column::kZ1), " 3");
  EXPECT_EQ(sheet.at(12, grm_column::kV1), "");
  const GrmComputation run = Run_GRM_Computation(
      model, sheet, {.xy_text = "2", .total_time_text = GRM_Total_Time_Text(model.Total_Time)});
  EXPECT_TRUE(run.messages.empty());
  ASSERT_TRUE(run.depths_done);
  EXPECT_EQ(sheet.xy_label, "XY = 2");
  for (int k = 2; k <= 23; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(leading_number(sheet.at(k, grm_column::kV3)), 3000, 1);
    EXPECT_EQ(sheet.at(k, grm_column::kTg), " 10.2");
    EXPECT_DOUBLE_EQ(value_of(model.GRM_Table(grm_row::kTg, k)), 10.2);
    EXPECT_EQ(sheet.at(k, grm_column::kZ2), "7.4");
    EXPECT_EQ(sheet.at(k, grm_column::kBedrockDepth), "10.4");
    EXPECT_EQ(sheet.at(k, grm_column::kBedrockElevation), "89.6");
    EXPECT_DOUBLE_EQ(value_of(model.GRM_Table(grm_row::kBedrockDepth, k)), 10.4);
    EXPECT_DOUBLE_EQ(value_of(model.GRM_Table(grm_row::kV1, k)), 500);
  }
  // The end receivers have no pair at XY 2.
  EXPECT_EQ(sheet.at(1, grm_column::kTg), " ");
  EXPECT_EQ(sheet.at(24, grm_column::kZ2), " ");
}

// Buried shots: with the shot depth the time-depths and depths are those of
// the surface line; without it, Z2 comes out too shallow.
TEST(GrmDepths, BuriedShotsGiveTheSurfaceDepths) {
  struct Row {
    double line_depth;  // of the shots that made the times
    double told;        // the shot depth the computation takes
    const char* tg;
    const char* z2;
    const char* bedrock;
  };
  const Row rows[] = {
      {0, 0, " 10.2", "7.4", "10.4"},
      {1.5, 1.5, " 10.2", "7.4", "10.4"},
      {3, 3, " 10.2", "7.4", "10.4"},
      {3, 0, " 7.3", "2.3", "5.3"},  // the correction left out: far too shallow
  };
  const double exact_z2 = test_lines::grm_layers().thicknesses[1];
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line_depth);
    SCOPED_TRACE(row.told);
    ProjectModel model = test_lines::grm_line(row.line_depth);
    GrmSheet sheet = loaded_sheet(model);
    const GrmComputation run =
        Run_GRM_Computation(model, sheet,
                            {.xy_text = "2",
                             .total_time_text = korvane::plain_text(value_of(model.Total_Time)),
                             .shot_depth = row.told});
    ASSERT_TRUE(run.depths_done);
    EXPECT_TRUE(run.messages.empty());
    for (int k = 2; k <= 23; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(sheet.at(k, grm_column::kTg), row.tg);
      EXPECT_EQ(sheet.at(k, grm_column::kZ2), row.z2);
      EXPECT_EQ(sheet.at(k, grm_column::kBedrockDepth), row.bedrock);
    }
    if (row.line_depth == row.told) {
      // Within the Part's roundings (Tg to 0.1 ms, Z2 cut to 0.1 m).
      EXPECT_NEAR(leading_number(sheet.at(12, grm_column::kZ2)), exact_z2, 0.2);
    }
  }
}

// Receivers with only direct arrivals at the line's ends: their negative
// time-depths or thicknesses give no depth, named in one message.
TEST(GrmDepths, NegativeValuesGiveNoDepthAndOneMessage) {
  ProjectModel model = test_lines::grm_line();
  // The first receivers' Tay: the direct wave of a shot at -100 m would be
  // later; the times of a near shot read as Tay give a negative Tg.
  for (int r = 1; r <= 4; ++r) model.GRM_Table(grm_row::kTay, r) = 5.0 * r;
  // Receiver 22: Tg positive but smaller than layer 1's share.
  model.GRM_Table(grm_row::kTay, 23) = value_of(model.GRM_Table(grm_row::kTay, 23)) - 12;
  GrmSheet sheet = loaded_sheet(model);
  const GrmComputation run = Run_GRM_Computation(
      model, sheet, {.xy_text = "2", .total_time_text = GRM_Total_Time_Text(model.Total_Time)});
  ASSERT_TRUE(run.depths_done);
  ASSERT_EQ(run.messages.size(), 1u);
  // Receivers 4 and 5 take the spoilt times into their refractor velocity.
  EXPECT_EQ(run.messages[0].text,
            "No depth at receivers 2, 3, 4, 5, 22: negative time-depth or layer 2 thickness");
  EXPECT_FALSE(run.messages[0].critical);
  EXPECT_EQ(GRM_No_Depth_Text({7}),
            "No depth at receiver 7: negative time-depth or layer 2 thickness");
  for (int k : {2, 3, 4, 5, 22}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(sheet.at(k, grm_column::kZ2), " ");
    EXPECT_EQ(sheet.at(k, grm_column::kBedrockDepth), "");
    EXPECT_FALSE(model.GRM_Table(grm_row::kBedrockDepth, k).has_value());
  }
  EXPECT_EQ(sheet.at(10, grm_column::kZ2), "7.4");
}

TEST(GrmDepths, WorkedExamplesWithTheRefractorAngleForLayerOne) {
  // Tg 10 ms, 500 / 1500 / 3000 m/s, Z1 3, elevation 100: layer 1 takes
  // 3 cos(asin(1/6)) / 500 = 5.916 ms of it.
  ProjectModel model = test_lines::make_line(1, 5, {0, 10});
  model.Receiver_Table(receiver_row::kElevation, 1) = 100;
  GrmSheet sheet = Empty_GRM_Sheet(1);
  sheet.at(1, grm_column::kTg) = " 10";
  sheet.at(1, grm_column::kV1) = "500";
  sheet.at(1, grm_column::kV2) = "1500";
  sheet.at(1, grm_column::kV3) = "3000";
  sheet.at(1, grm_column::kZ1) = " 3";
  Compute_GRM_Depths(model, sheet);
  EXPECT_EQ(sheet.at(1, grm_column::kZ2), "7");
  EXPECT_EQ(sheet.at(1, grm_column::kBedrockDepth), "10");
  EXPECT_EQ(sheet.at(1, grm_column::kBedrockElevation), "90");

  // Tay(Y) 40, Tbx(X) 45, Tab 70, d 20 m, Vref 2000 m/s: Tg 2.5 ms.
  ProjectModel line = test_lines::make_line(4, 10, {0, 30});
  const double tay[] = {0, 30, 0, 40, 0};
  const double tbx[] = {0, 45, 0, 35, 0};
  for (int r = 1; r <= 4; ++r) {
    if (tay[r] != 0) line.GRM_Table(grm_row::kTay, r) = tay[r];
    if (tbx[r] != 0) line.GRM_Table(grm_row::kTbx, r) = tbx[r];
  }
  GrmSheet times = Empty_GRM_Sheet(4);
  Show_GRM_Table(line, times, grm_column::kTbx);
  const GrmComputation run =
      Run_GRM_Computation(line, times, {.xy_text = "2", .total_time_text = "70"});
  EXPECT_EQ(times.at(2, grm_column::kV3), "2000");
  EXPECT_EQ(times.at(2, grm_column::kTg), " 2.5");
  // Receiver 3's Y (receiver 4) has no Tay: no time-depth.
  EXPECT_EQ(times.at(3, grm_column::kTg), "0");
  EXPECT_EQ(times.at(3, grm_column::kV3), " ");
  // Nothing at the ends for V1, V2, Z1: one message per column.
  EXPECT_EQ(run.messages.size(), 3u);
  EXPECT_FALSE(run.depths_done);
}

TEST(GrmDepths, XYLimitsAndTheUnknownVelocity) {
  ProjectModel model = test_lines::grm_line();
  GrmSheet sheet = loaded_sheet(model);
  GrmComputation run =
      Run_GRM_Computation(model, sheet, {.xy_text = "30", .total_time_text = "120"});
  ASSERT_FALSE(run.messages.empty());
  EXPECT_EQ(run.messages[0], (GrmMessage{"XY Maximum  12 Receivers...", false}));
  EXPECT_EQ(run.xy, 12);
  EXPECT_EQ(run.xy_text, " 12");
  for (int k = 1; k <= 24; ++k) {
    SCOPED_TRACE(k);
    const bool computed = k >= 7 && k <= 18;
    EXPECT_EQ(sheet.at(k, grm_column::kTg) != " ", computed);
    EXPECT_EQ(sheet.at(k, grm_column::kV3) != " ", computed);
  }

  run = Run_GRM_Computation(model, sheet, {.xy_text = "1", .total_time_text = "120"});
  EXPECT_EQ(run.messages[0], (GrmMessage{"XY Minimum 2 Receivers...", false}));
  EXPECT_EQ(sheet.xy_label, "XY = 2");
  run = Run_GRM_Computation(model, sheet, {.xy_text = "5", .total_time_text = "120"});
  EXPECT_EQ(sheet.xy_label, "XY = 5");
  EXPECT_EQ(sheet.at(2, grm_column::kTg), " ");  // h = 2: receivers 3 to 22
  EXPECT_NE(sheet.at(3, grm_column::kTg), " ");
  EXPECT_EQ(sheet.at(23, grm_column::kTg), " ");
  // A text that is no number keeps the last XY.
  run = Run_GRM_Computation(model, sheet,
                            {.xy_text = "x", .total_time_text = "120", .previous_xy = 5});
  EXPECT_EQ(run.xy, 5);

  // Equal Tay - Tbx at receivers 4 and 6: receiver 5 gets no velocity, no
  // time-depth and no depth, not receiver 4's.
  model.GRM_Table(grm_row::kTay, 6) = value_of(model.GRM_Table(grm_row::kTay, 4));
  model.GRM_Table(grm_row::kTbx, 6) = value_of(model.GRM_Table(grm_row::kTbx, 4));
  sheet = loaded_sheet(model);
  run = Run_GRM_Computation(
      model, sheet, {.xy_text = "2", .total_time_text = GRM_Total_Time_Text(model.Total_Time)});
  ASSERT_TRUE(run.depths_done);
  EXPECT_EQ(sheet.at(5, grm_column::kV3), " ");
  EXPECT_EQ(sheet.at(5, grm_column::kTg), "0");
  EXPECT_EQ(sheet.at(5, grm_column::kBedrockDepth), "");
  EXPECT_EQ(value_of(model.GRM_Table(grm_row::kBedrockDepth, 5)), 0);
}

TEST(GrmDepths, RefusalsAndNegativeTimeDepths) {
  ProjectModel model = test_lines::grm_line();
  GrmSheet sheet = loaded_sheet(model);
  // An empty total time is refused before anything changes.
  const GrmComputation empty =
      Run_GRM_Computation(model, sheet, {.xy_text = "2", .total_time_text = ""});
  EXPECT_TRUE(empty.refused);
  EXPECT_EQ(empty.messages, (std::vector<GrmMessage>{{std::string(kTotalTimeMissing), true}}));
  EXPECT_EQ(sheet.xy_label, "XY =");

  // No V2 at the last receiver: its message, no depth.
  sheet.at(24, grm_column::kV2) = "";
  GrmComputation run = Run_GRM_Computation(
      model, sheet, {.xy_text = "2", .total_time_text = GRM_Total_Time_Text(model.Total_Time)});
  EXPECT_EQ(run.messages, (std::vector<GrmMessage>{{std::string(kLastReceiverMissing), true}}));
  EXPECT_FALSE(run.depths_done);
  EXPECT_EQ(sheet.at(10, grm_column::kZ2), " ");
  EXPECT_EQ(sheet.at(10, grm_column::kBedrockDepth), "");

  // A total time 30 ms too large makes Tg negative: shown with its sign, no
  // depth.
  sheet = loaded_sheet(model);
  run = Run_GRM_Computation(
      model, sheet,
      {.xy_text = "2", .total_time_text = korvane::plain_text(value_of(model.Total_Time) + 30)});
  ASSERT_TRUE(run.depths_done);
  EXPECT_EQ(sheet.at(10, grm_column::kTg), "-4.8");
  EXPECT_EQ(sheet.at(10, grm_column::kZ2), " ");
  EXPECT_EQ(sheet.at(10, grm_column::kBedrockDepth), "");
}

TEST(GrmDepths, InterpolatesBetweenPositiveValues) {
  GrmSheet sheet = Empty_GRM_Sheet(5);
  sheet.at(1, grm_column::kV1) = "500";
  sheet.at(3, grm_column::kV1) = "-4";  // no anchor: replaced
  sheet.at(5, grm_column::kV1) = "900";
  EXPECT_FALSE(Interpolate_Column(sheet, grm_column::kV1));
  EXPECT_EQ(sheet.at(2, grm_column::kV1), " 600");
  EXPECT_EQ(sheet.at(3, grm_column::kV1), " 700");
  EXPECT_EQ(sheet.at(4, grm_column::kV1), " 800");
  sheet.at(1, grm_column::kZ1) = "2";
  sheet.at(4, grm_column::kZ1) = "3";
  sheet.at(5, grm_column::kZ1) = "3";
  EXPECT_FALSE(Interpolate_Column(sheet, grm_column::kZ1));
  EXPECT_EQ(sheet.at(2, grm_column::kZ1), " 2.33");
  EXPECT_EQ(sheet.at(3, grm_column::kZ1), " 2.66");
  EXPECT_EQ(Interpolate_Column(sheet, grm_column::kV2)->text, kFirstReceiverMissing);
  sheet.at(1, grm_column::kV2) = "1500";
  EXPECT_EQ(Interpolate_Column(sheet, grm_column::kV2)->text, kLastReceiverMissing);
}

TEST(GrmDepths, ShotValuesGoOnTheReceiversNextToTheShot) {
  // Receivers at 2.5, 7.5, ... 117.5 on a line from 0 to 120.
  ProjectModel model = test_lines::make_line(24, 5, {0, 27.5, 32.5, 1, 120});
  for (int r = 1; r <= 24; ++r)
    model.Receiver_Table(receiver_row::kDistance, r) = static_cast<float>(2.5 + 5 * (r - 1));
  model.Line_Length = 120;
  struct Case {
    const char* name = {};
    double position = {};
    std::vector<int> receivers = {};
  };
  const Case cases[] = {
      {.name = "line start", .position = 0, .receivers = {1}},
      {.name = "line end", .position = 120, .receivers = {24}},
      {.name = "between 5 and 6", .position = 25, .receivers = {6, 5}},
      {.name = "at receiver 7", .position = 32.5, .receivers = {7}},
      {.name = "before the first receiver", .position = 1, .receivers = {1}},
      {.name = "beyond the last receiver", .position = 119, .receivers = {24}},
      {.name = "off the line", .position = -3, .receivers = {}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Shot_Value_Receivers(model, row.position), row.receivers);
  }
  model.Shot_Position[2] = 25;
  model.Velocity_A(2, 1) = 1500;
  model.Shot_Thickness(2, 1) = 2.5;
  GrmSheet sheet = Empty_GRM_Sheet(24);
  Place_Shot_Values(model, sheet);
  EXPECT_EQ(sheet.at(5, grm_column::kV1), "1500");
  EXPECT_EQ(sheet.at(6, grm_column::kZ1), " 2.5");
  EXPECT_EQ(sheet.at(24, 0), " Rec. 24");
}

TEST(GrmDepths, GridTextsThroughTheGrmFile) {
  korvane::test_support::TempFolder folder;
  ProjectModel model = test_lines::grm_line();
  model.Project_File = (folder.path() / "site.v2" / "Line1.KV5").string();
  std::filesystem::create_directories(folder.path() / "site.v2");
  GrmSheet sheet = loaded_sheet(model);
  ASSERT_TRUE(
      Run_GRM_Computation(
          model, sheet, {.xy_text = "2", .total_time_text = GRM_Total_Time_Text(model.Total_Time)})
          .depths_done);
  sheet.at(3, grm_column::kZ1) = "0";  // saved as 0, shown empty
  Store_GRM_Grid(sheet, model);
  const std::filesystem::path grm = GRM_File_Name(model.Project_File);
  EXPECT_EQ(grm, folder.path() / "site.v2" / "Line1.grm");
  ASSERT_TRUE(Write_GRM_File(model, grm));
  const ProjectModel saved = model;

  for (int c = 1; c <= grm_row::kLastSaved; ++c)
    for (int r = 1; r <= 24; ++r) model.GRM_Table(c, r).reset();
  GrmSheet shown = Empty_GRM_Sheet(24);
  shown.at(5, grm_column::kBedrockDepth) = "kept";
  ASSERT_EQ(*Read_GRM_File(model, grm), GrmReadOutcome::kRead);
  Show_GRM_Table(model, shown, grm_column::kZ2);
  for (int r = 1; r <= 24; ++r) {
    for (int c = 1; c <= grm_row::kLastSaved; ++c) {
      EXPECT_NEAR(value_of(model.GRM_Table(c, r)), value_of(saved.GRM_Table(c, r)), 1e-4);
    }
  }
  EXPECT_EQ(shown.at(10, grm_column::kZ2), "7.4");
  EXPECT_EQ(shown.at(3, grm_column::kZ1), "");
  EXPECT_EQ(shown.at(1, grm_column::kTg), "");
  EXPECT_EQ(shown.at(5, grm_column::kBedrockDepth), "kept");
}

// The box shows the total time as the project holds it, and a computation
// that takes the box back leaves the total time as it was.
TEST(GrmDepths, TotalTimeBoxText) {
  EXPECT_EQ(GRM_Total_Time_Text(std::nullopt), "0");
  const struct {
    double total_time;
    const char* shown;
  } rows[] = {{70.0, "70"},         {70.04, "70.04"}, {90.98, "90.98"},
              {3300.56, "3300.56"}, {4000.0, "4000"}, {88.5, "88.5"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shown);
    EXPECT_EQ(GRM_Total_Time_Text(row.total_time), row.shown);
    ProjectModel model = test_lines::grm_line();
    model.Total_Time = row.total_time;
    GrmSheet sheet = loaded_sheet(model);
    const GrmComputation run = Run_GRM_Computation(
        model, sheet, {.xy_text = "2", .total_time_text = GRM_Total_Time_Text(model.Total_Time)});
    EXPECT_FALSE(run.refused);
    EXPECT_EQ(value_of(model.Total_Time), row.total_time);
  }
}

}  // namespace
}  // namespace kv16
