#include "kv16/sections/line_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

namespace kv16 {
namespace {

using receiver_row::kDistance;
using receiver_row::kElevation;

// A line of `geophones` receivers 5 apart from 2.5 and the given shots.
ProjectModel line(const std::vector<double>& geophone_z, const std::vector<double>& shot_x,
                  const std::vector<double>& shot_z, double length) {
  ProjectModel model;
  model.Nb_Geophones = static_cast<int16_t>(geophone_z.size());
  model.Nb_Shots = static_cast<int16_t>(shot_x.size());
  Size_Project_Arrays(model);
  for (std::size_t j = 0; j < geophone_z.size(); ++j) {
    const int r = static_cast<int>(j) + 1;
    model.Receiver_Table(kDistance, r) = static_cast<float>(2.5 + 5 * static_cast<double>(j));
    model.Receiver_Table(kElevation, r) = static_cast<float>(geophone_z[j]);
  }
  for (std::size_t i = 0; i < shot_x.size(); ++i) {
    model.Shot_Position[i + 1] = shot_x[i];
    model.Shot_Elevation[i + 1] = shot_z[i];
  }
  model.Line_Length = length;
  return model;
}

TEST(ElevationRange, RaisesAndLowersToTensAroundTheLine) {
  // Geophones 123 .. 157, shots on the line within them, an offset shot far below.
  ProjectModel model = line({123, 140, 157}, {-50, 0, 15}, {10, 130, 150}, 15);
  const ElevationRange range = Recherche_Alti_Mini_Maxi(model, 20);
  EXPECT_EQ(range.maximum, 170);
  EXPECT_EQ(range.line_minimum, 110);
  EXPECT_EQ(range.layer_allowance, 10);
  EXPECT_EQ(range.lower_limit, 80);
  const ElevationRangeTexts texts = Elevation_Range_Texts(range);
  EXPECT_EQ(texts.Text27, "170");
  EXPECT_EQ(texts.Text32, "90");
  EXPECT_EQ(texts.Text33, "80");
}

TEST(ElevationRange, MinimumRoundsHalvesToEvenAndEndShotsCount) {
  const struct {
    double lowest;
    double want;
  } rows[] = {{125, 110}, {135, 130}};
  for (const auto& row : rows) {
    // The end shot at Line_Length holds the lowest elevation.
    ProjectModel model = line({150, 150}, {0, 10}, {150, row.lowest}, 10);
    EXPECT_EQ(Recherche_Alti_Mini_Maxi(model, 0).line_minimum, row.want) << row.lowest;
  }
}

TEST(ElevationRange, ThickestPileOfLayersUnderAShotOnTheLine) {
  ProjectModel model = line({100, 100}, {0, 10, 20}, {100, 100, 100}, 10);
  model.Shot_Thickness(1, 1) = 12;
  model.Shot_Thickness(1, 2) = 14;   // 26
  model.Shot_Thickness(2, 1) = 30;   // a 0 ends the pile: 30
  model.Shot_Thickness(2, 3) = 99;
  model.Shot_Thickness(3, 1) = 500;  // offset shot: not counted
  // 10 x rounded(30 / 10 + 1) = 40.
  EXPECT_EQ(Recherche_Alti_Mini_Maxi(model, 0).layer_allowance, 40);
}

TEST(ElevationRange, TypedHeightUnderTheMaximum) {
  const TypedMinimum typed = Typed_Minimum(170, 50);
  EXPECT_EQ(typed.minimum, 120);
  EXPECT_EQ(typed.text, " 120");
  EXPECT_EQ(Typed_Minimum(10, 30.5).text, "-20");  // -20.5 to even
}

TEST(MaximumVelocity, HundredsHalvesToEvenPlusOneHundred) {
  const struct {
    int16_t velocity;
    int layer;
    const char* want;
  } rows[] = {{2350, 2, "2500"}, {2250, 4, "2300"}, {0, 1, "100"}, {9000, 5, "100"}};
  for (const auto& row : rows) {
    ProjectModel model = line({100, 100}, {0, 10}, {100, 100}, 10);
    model.Velocity_B(2, row.layer) = row.velocity;
    model.Velocity_A(1, 1) = 0;
    EXPECT_EQ(Maximum_Velocity_Text(model), row.want) << row.velocity;
  }
}

TEST(CalculAltiShot, ShotElevationsFromTheGeophones) {
  // Geophones at 2.5, 7.5, 12.5, 17.5 and elevations 100, 102, 106, 107.
  ProjectModel model =
      line({100, 102, 106, 107}, {-10, 0, 7.5, 12, 19, 20, 30}, {1, 2, 3, 4, 5, 6, 7}, 20);
  const std::vector<GridCellText> cells = CalculAltiShot(model);
  const double want[] = {98, 98, 104, 104, 5, 108, 108};
  ASSERT_EQ(cells.size(), 7u);
  for (int i = 1; i <= 7; ++i) {
    EXPECT_DOUBLE_EQ(value_of(model.Shot_Elevation[static_cast<std::size_t>(i)]), want[i - 1])
        << "shot " << i;
    EXPECT_EQ(cells[static_cast<std::size_t>(i - 1)].row, 6);
    EXPECT_EQ(cells[static_cast<std::size_t>(i - 1)].column, i);
  }
  // A shot between the last geophone and the line's end keeps its elevation.
  EXPECT_EQ(cells[4].text, "05.00");
  EXPECT_EQ(cells[2].text, "104.00");
}

TEST(CalculAltiShot, FewerThanTwoGeophonesChangeNothing) {
  ProjectModel model = line({100}, {0}, {7}, 10);
  EXPECT_TRUE(CalculAltiShot(model).empty());
  EXPECT_EQ(value_of(model.Shot_Elevation[1]), 7);
}

TEST(ProfilePlan, ExtremesSetTheScale) {
  ProjectModel model = line({120, 140}, {-5, 120}, {130, 125}, 120);
  const ProfilePlan plan = Plan_Profile(model);
  EXPECT_EQ(plan.top, 140);
  EXPECT_EQ(plan.bottom, 120);
  ASSERT_GE(plan.ops.size(), 2u);
  EXPECT_EQ(plan.ops[0].kind, ChartOpKind::kClear);
  const ChartOp& scale = plan.ops[1];
  EXPECT_EQ(scale.kind, ChartOpKind::kScale);
  EXPECT_EQ(scale.x1, -15);
  EXPECT_EQ(scale.x2, 130);
  EXPECT_EQ(scale.y1, 150);
  EXPECT_EQ(scale.y2, 110);

  ProjectModel below = line({-30, -10}, {0, 10}, {-20, -20}, 10);
  const ProfilePlan low = Plan_Profile(below);
  EXPECT_EQ(low.top, 0);
  EXPECT_EQ(low.ops[1].y1, 10);
  EXPECT_EQ(low.ops[1].y2, -40);
}

TEST(ProfilePlan, NoShotOnlyClears) {
  ProjectModel model = line({100, 100}, {}, {}, 10);
  const ProfilePlan plan = Plan_Profile(model);
  EXPECT_EQ(plan.ops.size(), 1u);
  EXPECT_FALSE(plan.top);
}

TEST(ProfilePlan, ShotFlagAndLabel) {
  ProjectModel model = line({100, 100}, {0, 10, 50}, {100, 100, 200}, 10);
  const ProfilePlan plan = Plan_Profile(model);
  const ChartOp* label = nullptr;
  double flag_top = -1e9, flag_left = 1e9;
  for (std::size_t k = 0; k < plan.ops.size(); ++k) {
    const ChartOp& op = plan.ops[k];
    if (op.kind == ChartOpKind::kText && op.text == "T 3") label = &op;
    if (op.kind == ChartOpKind::kLineTo && op.colour == 0x0000FFu && label != nullptr &&
        label->text == "T 3") {
      flag_top = std::max(flag_top, op.y1);
      flag_left = std::min(flag_left, op.x1);
    }
  }
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->x1, 50);
  EXPECT_EQ(label->y1, 206);
  EXPECT_EQ(flag_top, 204);
  EXPECT_EQ(flag_left, 48);
}

TEST(ProfileReadout, RoundedWithSignedNumbers) {
  EXPECT_EQ(Profile_Readout(12.5, 99.5), "X= 12m Z= 100m");
  EXPECT_EQ(Profile_Readout(120, 355), "X= 120m Z= 355m");
  EXPECT_EQ(Profile_Readout(-3.5, -0.4), "X=-4m Z= 0m");
}

}  // namespace
}  // namespace kv16
