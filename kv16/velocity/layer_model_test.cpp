#include "kv16/velocity/layer_model.h"

#include <cmath>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

namespace kv16 {
namespace {

TEST(ArcSin, InsideTheOpenUnitRangeOnly) {
  ASSERT_TRUE(ArcSin(0.5).has_value());
  EXPECT_NEAR(*ArcSin(0.5), std::acos(-1.0) / 6, 1e-12);
  EXPECT_NEAR(*ArcSin(500.0 / 2000.0), std::asin(0.25), 1e-12);
  for (double x : {1.0, 1.2, 0.0, -0.5, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_FALSE(ArcSin(x).has_value()) << x;
}

// One shot (shot 1) with the given apparent velocities of layers 1 to 5.
ProjectModel shot_with(std::array<int16_t, 6> a, std::array<int16_t, 6> b) {
  ProjectModel model;
  model.Nb_Shots = 1;
  model.Nb_Geophones = 2;
  Size_Project_Arrays(model);
  for (int k = 1; k <= kLayers; ++k) {
    model.Velocity_A(1, k) = a[k];
    model.Velocity_B(1, k) = b[k];
  }
  return model;
}

TEST(ShotLayerVelocities, TrueVelocitiesAndLayerCount) {
  struct Case {
    const char* name;
    std::array<int16_t, 6> a, b;
    int count;
    double v1, v2, v3;
    std::optional<double> angle12;
  };
  const double kKeep = -1;  // previous value kept (written -1 before the call)
  const Case cases[] = {
      {"worked example",
       {0, 500, 1200},
       {0, 500, 900},
       2,
       500,
       1025,
       kKeep,
       0.5 * (std::asin(500.0 / 900) + std::asin(500.0 / 1200))},
      {"flat, both sides", {0, 500, 2000}, {0, 500, 2000}, 2, 500, 2000, kKeep, std::asin(0.25)},
      // One side: the full one-sided angle, not half of it.
      {"side A only", {0, 500, 2000}, {0, 0, 0}, 2, 500, 2000, kKeep, std::asin(0.25)},
      {"side B only, V1 too", {0, 0, 0}, {0, 500, 2000}, 2, 500, 2000, kKeep, std::asin(0.25)},
      {"V1 the mean of the sides",
       {0, 400, 2000},
       {0, 600, 2000},
       2,
       500,
       2000,
       kKeep,
       std::asin(0.25)},
      {"three layers on side A only",
       {0, 500, 1500, 3000},
       {0, 0, 0, 0},
       3,
       500,
       1500,
       3000,
       std::asin(1.0 / 3)},
      {"a missing layer 4 stops the count",
       {0, 500, 1500, 3000, 0, 4000},
       {},
       3,
       500,
       1500,
       3000,
       std::asin(1.0 / 3)},
      // A deeper velocity not above V1: no angle, V2 kept.
      {"inversion", {0, 500, 400}, {0, 500, 400}, 2, 500, kKeep, kKeep, std::nullopt},
      {"no layer-1 velocity", {0, 0, 2000}, {0, 0, 2000}, 2, 0, kKeep, kKeep, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InterpretationState state;
    state.V1 = state.V2 = state.V3 = kKeep;
    const int count = Shot_Layer_Velocities(shot_with(c.a, c.b), 1, state);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(state.V1, c.v1);
    // V2 .. V4 are rounded; a kept -1 is made positive.
    EXPECT_EQ(state.V2, std::abs(c.v2));
    EXPECT_EQ(state.V3, std::abs(c.v3));
    ASSERT_EQ(state.Critical_Angles[1][2].has_value(), c.angle12.has_value());
    if (c.angle12) {
      EXPECT_NEAR(*state.Critical_Angles[1][2], *c.angle12, 1e-12);
    }
  }
}

TEST(ShotLayerVelocities, DeeperAnglesRoundingAndUntouchedEntries) {
  InterpretationState state;
  state.V4 = -1028.5;  // not computed for three layers: rounded half to even, made positive
  state.V5 = 1027.5;   // never rounded
  state.Critical_Angles[4][5] = 0.7;
  const int count =
      Shot_Layer_Velocities(shot_with({0, 500, 1500, 3000}, {0, 500, 1500, 3000}), 1, state);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(state.V4, 1028);
  EXPECT_EQ(state.V5, 1027.5);
  ASSERT_TRUE(state.Critical_Angles[2][3]);
  EXPECT_NEAR(*state.Critical_Angles[2][3], std::asin(0.5), 1e-9);
  ASSERT_TRUE(state.Critical_Angles[1][3]);
  EXPECT_NEAR(*state.Critical_Angles[1][3], std::asin(500.0 / 3000), 1e-9);
  EXPECT_EQ(state.Critical_Angles[4][5], 0.7);

  // A shot outside the tables writes nothing.
  InterpretationState untouched;
  untouched.V1 = 7;
  EXPECT_EQ(Shot_Layer_Velocities(shot_with({}, {}), 5, untouched), 2);
  EXPECT_EQ(untouched.V1, 7);
}

TEST(ShotLayerVelocities, DippingRefractorLiesBetweenTheApparentVelocities) {
  InterpretationState state;
  Shot_Layer_Velocities(shot_with({0, 500, 1500}, {0, 500, 1000}), 1, state);
  EXPECT_EQ(state.V2, 1195);  // 1194.9 before rounding
}

TEST(TwoSidedMeans, InterceptTimesAndCriticalDistances) {
  struct Row {
    const char* name;
    OptionalNumber a, b;
    std::optional<double> mean;
  };
  const Row rows[] = {
      {"both sides, cut down to tenths", 40.26, 43.1, 41.6},
      {"side A only", 8.25, 0, 8.2},
      {"side B only", std::nullopt, 52.47, 52.4},
      {"neither", 0, 0, std::nullopt},
      {"a negative side", -3, 20, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProjectModel model = shot_with({}, {});
    model.Intercept_A(1, 2) = row.a;
    model.Intercept_B(1, 2) = row.b;
    model.Critical_Distance_A(1, 4) = row.a;
    model.Critical_Distance_B(1, 4) = row.b;
    for (const auto& mean :
         {Mean_Intercept_Time(model, 1, 2), Mean_Critical_Distance(model, 1, 4)}) {
      ASSERT_EQ(mean.has_value(), row.mean.has_value());
      if (mean) {
        EXPECT_NEAR(*mean, *row.mean, 1e-9);
      }
    }
  }
  ProjectModel model = shot_with({}, {});
  model.Intercept_A(1, 1) = 10;
  EXPECT_FALSE(Mean_Intercept_Time(model, 9, 1));
  EXPECT_FALSE(Mean_Intercept_Time(model, 1, 5));
  EXPECT_FALSE(Mean_Critical_Distance(model, 1, 0));
}

}  // namespace
}  // namespace kv16
