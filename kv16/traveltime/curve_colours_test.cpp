#include "kv16/traveltime/curve_colours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kv16/traveltime/test_lines.h"

namespace kv16 {
namespace {

TEST(ShotCurveColor, UpToElevenShotsIsSymmetricWithLaterRulesWinning) {
  const struct {
    const char* name;
    int nb_shots;
    std::vector<ChartColour> colours;  // shots 1 .. nb_shots
  } rows[] = {
      {.name = "five shots",
       .nb_shots = 5,
       .colours = {kCurveGreen, kCurveMagenta, kCurveRed, kCurveMagenta, kCurveGreen}},
      {.name = "eleven shots",
       .nb_shots = 11,
       .colours = {kCurveBlue, kCurveRed, kCurveGreen, kCurveMagenta, kCurveGreen, kCurveRed,
                   kCurveGreen, kCurveMagenta, kCurveGreen, kCurveRed, kCurveBlue}},
      {.name = "two shots", .nb_shots = 2, .colours = {kCurveRed, kCurveRed}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (int shot = 1; shot <= row.nb_shots; ++shot) {
      SCOPED_TRACE(shot);
      EXPECT_EQ(Shot_Curve_Color(shot, row.nb_shots),
                row.colours[static_cast<std::size_t>(shot - 1)]);
    }
  }
}

TEST(ShotCurveColor, BeyondElevenShotsGoesByTheLastDigit) {
  const struct {
    int shot;
    ChartColour colour;
  } rows[] = {{1, kCurveBlue},     {6, kCurveBlue},   {12, kCurveRed},
              {7, kCurveRed},      {13, kCurveGreen}, {4, kCurveMagenta},
              {19, kCurveMagenta}, {10, kCurveBrown}, {15, kCurveBrown}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shot);
    EXPECT_EQ(Shot_Curve_Color(row.shot, 12), row.colour);
  }
}

TEST(VelocityClass, ALimitBelongsToTheClassAbove) {
  const VelocityClasses classes;  // limits 500, 1000, 2000, 3000, 4000
  const struct {
    const char* name;
    double velocity;
    int velocity_class;
  } rows[] = {
      {.name = "slow", .velocity = 300, .velocity_class = 1},
      {.name = "exactly the first limit", .velocity = 500, .velocity_class = 2},
      {.name = "negative is coloured as its size", .velocity = -700, .velocity_class = 2},
      {.name = "just below 2000", .velocity = 1999.9, .velocity_class = 3},
      {.name = "5 m in 2 ms", .velocity = 2500, .velocity_class = 4},
      {.name = "exactly the fourth limit", .velocity = 3000, .velocity_class = 5},
      {.name = "equal times give 10000", .velocity = 10000, .velocity_class = 6},
      {.name = "exactly the fifth limit", .velocity = 4000, .velocity_class = 6},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Velocity_Class(row.velocity, classes), row.velocity_class);
    EXPECT_EQ(Velocity_Color(row.velocity, classes),
              classes.Class_Color[static_cast<std::size_t>(row.velocity_class)]);
  }
  EXPECT_FALSE(Velocity_Color(std::nan(""), classes).has_value());
}

TEST(VelocityClass, FollowsTheUsersLimitsAndColours) {
  VelocityClasses classes;
  classes.Velocity_Limits = {0, 100, 200, 300, 400, 5000};
  classes.Class_Color = {0, 1, 2, 3, 4, 5, 6};
  EXPECT_EQ(Velocity_Color(450, classes), 5u);
  EXPECT_EQ(Velocity_Color(5000, classes), 6u);
}

TEST(ShotsInsideLine, CountsTheOffsetShotsAtBothEnds) {
  const struct {
    const char* name;
    std::vector<double> shots;
    ShotRange range;
  } rows[] = {
      {.name = "one offset at each end", .shots = {-10, 0, 50, 100, 120}, .range = {2, 4}},
      {.name = "all on the line, ends included", .shots = {0, 50, 100}, .range = {1, 3}},
      {.name = "two shots are always 1 .. 2", .shots = {-10, 120}, .range = {1, 2}},
      {.name = "all beyond the line: 0 becomes 1", .shots = {130, 140, 150}, .range = {1, 1}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ProjectModel model = test_lines::make_line(21, 5, row.shots);
    EXPECT_EQ(Shots_Inside_Line(model), row.range);
  }
}

}  // namespace
}  // namespace kv16
