#include "kv16/velocity/depth_computation.h"

#include <cmath>

#include <gtest/gtest.h>

#include "samples/sample_model.h"

namespace kv16 {
namespace {

// A flat shot in the middle of a 100-unit line with the same apparent
// velocities on both sides.
DepthVelocityInput flat(LayerNumbers v, int layers) {
  DepthVelocityInput in;
  in.shot_position = 50;
  in.line_length = 100;
  in.layer_count = layers;
  in.side_a = v;
  in.side_b = v;
  return in;
}

TEST(VitesseVraie, TrueVelocitiesOfDippingAndOneSidedRefractors) {
  struct Case {
    const char* name;
    LayerNumbers a, b;
    double v2;
  };
  const Case cases[] = {
      {"up-dip faster than down-dip", {0, 500, 1500}, {0, 500, 1000}, 1194.9},
      {"equal sides", {0, 500, 2000}, {0, 500, 2000}, 2000},
      {"side A only", {0, 500, 2000}, {0, 500, 0}, 2000},
      {"side B only", {0, 500, 0}, {0, 500, 2000}, 2000},
      // V1 from the one side that has it, not half of it.
      {"layer 1 on side A only", {0, 500, 2000}, {0, 0, 2000}, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DepthVelocityInput in = flat(c.a, 2);
    in.side_b = c.b;
    InterpretationState state;
    const TrueVelocityOutcome out = VitesseVraie(in, state);
    EXPECT_FALSE(out.refusal);
    EXPECT_EQ(state.Nb_Layers, 2);
    EXPECT_EQ(state.V1, 500);
    EXPECT_NEAR(state.V2, c.v2, 0.05);
    ASSERT_TRUE(state.Critical_Angles[1][2]);
    EXPECT_NEAR(std::sin(*state.Critical_Angles[1][2]), 500 / state.V2, 1e-12);
  }
}

TEST(VitesseVraie, RefusalsAndTheOffLineShot) {
  struct Case {
    const char* name;
    LayerNumbers a, b;
    double layers;
    const char* refusal;
    bool flag;
  };
  const Case cases[] = {
      {"layer 2 below V1",
       {0, 500, 400},
       {0, 500, 400},
       2,
       "Layer 2 Velocity must be  greater ...",
       true},
      {"layer 3 below layer 2, side A",
       {0, 500, 2000, 1999},
       {0, 500, 2000, 3000},
       3,
       "Layer 3 Velocity must be  greater ...",
       true},
      {"layer 4 below layer 3, side B",
       {0, 500, 1000, 2000, 3000},
       {0, 500, 1000, 2000, 1500},
       4,
       "Layer 4 Velocity must be  greater ...",
       true},
      {"too many layers", {0, 500, 2000}, {0, 500, 2000}, 6, "Too many Layers..", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DepthVelocityInput in = flat(c.a, 0);
    in.side_b = c.b;
    in.layer_count = c.layers;
    InterpretationState state;
    state.V2 = 77;
    state.Critical_Angles[1][2] = 0.3;
    const TrueVelocityOutcome out = VitesseVraie(in, state);
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(*out.refusal, c.refusal);
    EXPECT_EQ(state.Velocity_Error, c.flag ? "YES" : "NO");
    EXPECT_EQ(state.V2, 77);
    EXPECT_EQ(state.Critical_Angles[1][2], 0.3);
  }

  // Equal velocities pass; a side without a layer-3 value is not compared.
  InterpretationState state;
  EXPECT_FALSE(VitesseVraie(flat({0, 500, 2000, 2000}, 3), state).refusal);
  DepthVelocityInput one_sided = flat({0, 500, 1500, 3000}, 3);
  one_sided.side_b[3] = 0;
  EXPECT_FALSE(VitesseVraie(one_sided, state).refusal);
  EXPECT_NEAR(state.V3, 3000, 1e-9);

  // Off the line: nothing read or changed, whatever the layer count.
  DepthVelocityInput off = flat({0, 500, 2000}, 7);
  off.shot_position = -10;
  InterpretationState untouched;
  const TrueVelocityOutcome out = VitesseVraie(off, untouched);
  EXPECT_TRUE(out.off_line);
  EXPECT_FALSE(out.refusal);
  EXPECT_EQ(untouched.Nb_Layers, 0);
  EXPECT_EQ(untouched.V1, 0);
}

TEST(InterceptTimeDepths, TwoLayers) {
  for (const auto& [h, z1] : {std::pair{0.0, 5.164}, std::pair{2.0, 6.164}}) {
    InterpretationState state;
    VitesseVraie(flat({0, 500, 2000}, 2), state);
    state.IT1 = 0.020;
    state.Z2 = 9;  // below the layer count: kept
    const DepthOutcome out = Intercept_Time_Depths(2, h, state);
    EXPECT_FALSE(out.impossible);
    EXPECT_NEAR(state.Z1, z1, 5e-4) << h;
    EXPECT_EQ(state.Z2, 9);
    EXPECT_EQ(state.Explosion_Depth, h / 2);
  }
}

TEST(CriticalDistanceDepths, TwoLayers) {
  for (const auto& [h, z1] : {std::pair{0.0, 7.071}, std::pair{2.0, 8.071}}) {
    InterpretationState state;
    VitesseVraie(flat({0, 500, 1500}, 2), state);
    state.CD1 = 20;
    EXPECT_FALSE(Critical_Distance_Depths(2, h, state).impossible);
    EXPECT_NEAR(state.Z1, z1, 5e-4) << h;
  }
}

// The crossover distance of head waves n and n + 1 (n = 0: the direct wave).
double crossover_m(const samples::LayeredModel& model, int n) {
  const double t_upper = n == 0 ? 0 : samples::intercept_time_ms(model, n);
  const double t_lower = samples::intercept_time_ms(model, n + 1);
  const double v_upper = model.velocities[static_cast<std::size_t>(n)];
  const double v_lower = model.velocities[static_cast<std::size_t>(n) + 1];
  return (t_lower - t_upper) / 1000 / (1 / v_upper - 1 / v_lower);
}

TEST(LayerDepths, ThreeLayersRecoverTheModelByBothMethods) {
  const samples::LayeredModel model = samples::three_layer_model();
  const double it1 = samples::intercept_time_ms(model, 1);
  const double it2 = samples::intercept_time_ms(model, 2);
  const double cd1 = crossover_m(model, 0);
  const double cd2 = crossover_m(model, 1);
  EXPECT_NEAR(it1, 18.856, 1e-3);
  EXPECT_NEAR(it2, 31.267, 1e-3);
  EXPECT_NEAR(cd1, 14.142, 1e-3);
  EXPECT_NEAR(cd2, 37.233, 1e-3);

  for (const double h : {0.0, 2.0}) {
    SCOPED_TRACE(h);
    InterpretationState state;
    ASSERT_FALSE(VitesseVraie(flat({0, 500, 1500, 3000}, 3), state).refusal);
    state.IT1 = it1 / 1000;
    state.IT2 = it2 / 1000;
    state.CD1 = cd1;
    state.CD2 = cd2;
    EXPECT_FALSE(Intercept_Time_Depths(3, h, state).impossible);
    EXPECT_NEAR(state.Z1, 5 + h / 2, 1e-9);
    EXPECT_NEAR(state.Z2, 10, 1e-9);
    // The half shot depth is left out of the time term of layer 1.
    ASSERT_TRUE(state.Layer_Time_Terms[1][3]);
    EXPECT_NEAR(*state.Layer_Time_Terms[1][3], 2 * 5 * std::cos(std::asin(500.0 / 3000)) / 500,
                1e-12);

    state.Z1 = state.Z2 = 0;
    EXPECT_FALSE(Critical_Distance_Depths(3, h, state).impossible);
    EXPECT_NEAR(state.Z1, 5 + h / 2, 1e-9);
    EXPECT_NEAR(state.Z2, 10, 1e-9);
  }

  // Crossovers shown cut to tenths, with a 2 m shot depth: the deeper sum
  // takes Z1 without the half shot depth (9.993, not 9.843).
  InterpretationState state;
  VitesseVraie(flat({0, 500, 1500, 3000}, 3), state);
  state.CD1 = 14.1;
  state.CD2 = 37.2;
  Critical_Distance_Depths(3, 2, state);
  EXPECT_NEAR(state.Z2, 9.993, 1e-3);
}

TEST(LayerDepths, AnInversionGivesNoDepthAndSaysSo) {
  // Layer 3 no faster than layer 2 (equal velocities pass the order check):
  // no critical angle at its top.
  InterpretationState state;
  ASSERT_FALSE(VitesseVraie(flat({0, 500, 2000, 2000}, 3), state).refusal);
  EXPECT_FALSE(state.Critical_Angles[2][3]);
  state.IT1 = 0.02;
  state.IT2 = 0.03;
  state.CD1 = 14;
  state.CD2 = 40;
  state.Z2 = 3;
  EXPECT_TRUE(Intercept_Time_Depths(3, 0, state).impossible);
  EXPECT_GT(state.Z1, 0);
  EXPECT_EQ(state.Z2, 0);
  state.Z2 = 3;
  EXPECT_TRUE(Critical_Distance_Depths(3, 0, state).impossible);
  EXPECT_EQ(state.Z2, 0);
}

TEST(OrderChecks, InterceptTimesAndCriticalDistances) {
  const LayerNumbers equal{0, 20, 20, 30, 40};
  EXPECT_FALSE(Intercept_Order_Check(2, equal, 1));  // two layers: no check
  const auto failure = Intercept_Order_Check(3, equal, 1);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message,
            "Intercept Time 1 must be smaller than IT2, Please correct IT1 or IT2");
  EXPECT_EQ(failure->suggested, "IT1");
  EXPECT_FALSE(Intercept_Order_Check(5, equal, 2));
  const auto third = Intercept_Order_Check(5, LayerNumbers{0, 10, 20, 40, 30}, 3);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->message, "Intercept Time 3 must be smaller than IT4, Please correct IT3 or IT4");

  EXPECT_EQ(Intercept_Order_Choice(1, "IT1"), 1);
  EXPECT_EQ(Intercept_Order_Choice(1, "IT2"), 2);
  EXPECT_FALSE(Intercept_Order_Choice(1, "it1"));
  EXPECT_FALSE(Intercept_Order_Choice(1, "IT3"));
  EXPECT_EQ(Intercept_Correction_Prompt(2), "Please enter the new IT2 value");

  EXPECT_EQ(Critical_Distance_Order_Check(3, LayerNumbers{0, 20, 20}),
            " CD 1 must be  smaller as CD 2");
  EXPECT_EQ(Critical_Distance_Order_Check(4, LayerNumbers{0, 10, 30, 30}),
            " CD 2 must be  smaller as CD 3");
  EXPECT_EQ(Critical_Distance_Order_Check(5, LayerNumbers{0, 10, 20, 40, 30}),
            " CD 3 must be  smaller as CD 4");
  EXPECT_FALSE(Critical_Distance_Order_Check(2, LayerNumbers{0, 20, 10}));
}

}  // namespace
}  // namespace kv16
