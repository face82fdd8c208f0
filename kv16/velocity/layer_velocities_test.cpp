#include "kv16/velocity/layer_velocities.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "kv16/traveltime/test_lines.h"

namespace kv16 {
namespace {

LayerVelocitySource two_sided(int count, double v1a, double v1b) {
  LayerVelocitySource source;
  source.count = count;
  source.v1_a = v1a;
  source.v1_b = v1b;
  return source;
}

TEST(LayerVelocities, DippingRefractorFromTheProjectModel) {
  ProjectModel model = test_lines::make_line(12, 5, {0, 55});
  model.Velocity_A(2, 1) = 500;
  model.Velocity_B(2, 1) = 520;
  model.Velocity_A(2, 2) = 1200;
  model.Velocity_B(2, 2) = 900;
  const LayerVelocities out = Get_Layer_Velocities(ABC_Layer_Source(model, 2, 2));
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(out.last_layer, 2);
  EXPECT_DOUBLE_EQ(*out.V[1], 510);
  EXPECT_NEAR(*out.Critical_Angles[1][2], 0.5207, 1e-4);
  EXPECT_NEAR(*out.V[2], 1025.14, 0.005);  // unrounded
  EXPECT_FALSE(out.V[3]);
}

TEST(LayerVelocities, OneSidedLayersAndInversions) {
  // A layer seen on one side takes that side's full angle; V1 is the side
  // that has one.
  LayerVelocitySource source = two_sided(2, 500, 0);
  source.a[2] = 2000;
  LayerVelocities out = Get_Layer_Velocities(source);
  EXPECT_DOUBLE_EQ(*out.V[1], 500);
  EXPECT_NEAR(*out.V[2], 2000, 1e-9);

  // Equal sides give the side's velocity.
  source = two_sided(2, 500, 500);
  source.a[2] = source.b[2] = 2000;
  EXPECT_NEAR(*Get_Layer_Velocities(source).V[2], 2000, 1e-9);

  // A side not faster than the layer above: no velocity, no angle.
  source.b[2] = 450;
  out = Get_Layer_Velocities(source);
  EXPECT_TRUE(out.ok());
  EXPECT_FALSE(out.V[2]);
  EXPECT_FALSE(out.Critical_Angles[1][2]);

  // No side at all for layer 3: nothing for it or below it.
  source = two_sided(3, 500, 500);
  source.a[2] = source.b[2] = 1500;
  out = Get_Layer_Velocities(source);
  EXPECT_TRUE(out.V[2]);
  EXPECT_FALSE(out.V[3]);
  EXPECT_FALSE(out.Critical_Angles[2][3]);
}

TEST(LayerVelocities, ThreeLayersWriteTheirAnglesOnly) {
  LayerVelocitySource source = two_sided(3, 500, 500);
  source.a = {0, 0, 1500, 3000, 4000, 5000};
  source.b = source.a;
  const LayerVelocities out = Get_Layer_Velocities(source);
  EXPECT_EQ(out.last_layer, 3);
  EXPECT_NEAR(*out.V[3], 3000, 1e-9);
  EXPECT_NEAR(*out.Critical_Angles[2][3], std::asin(0.5), 1e-12);
  EXPECT_NEAR(*out.Critical_Angles[1][3], std::asin(1.0 / 6), 1e-12);
  EXPECT_FALSE(out.V[4]);
  EXPECT_FALSE(out.Critical_Angles[3][4]);
}

TEST(LayerVelocities, OrderChecksStopBeforeAnyVelocity) {
  struct Case {
    const char* name;
    LayerVelocitySource source;
    std::string text;
  };
  LayerVelocitySource abc = two_sided(4, 500, 500);
  abc.a = {0, 0, 1000, 1500, 2500, 0};
  abc.b = {0, 0, 1000, 1500, 1400, 0};
  LayerVelocitySource quick_slow = two_sided(2, 500, 500);
  quick_slow.check_layer_2 = true;
  quick_slow.a[2] = 499;
  quick_slow.b[2] = 800;
  LayerVelocitySource first_side = two_sided(3, 500, 500);
  first_side.a = {0, 0, 1600, 1500, 0, 0};
  first_side.b = {0, 0, 1000, 1500, 0, 0};
  for (const Case& c :
       {Case{"abc side B", abc, "Layer 4 Velocity must be  greater ..."},
        Case{"quick layer 2", quick_slow, "Layer 2 Velocity must be  greater ..."},
        Case{"side A first", first_side, "Layer 3 Velocity must be  greater ..."}}) {
    const LayerVelocities out = Get_Layer_Velocities(c.source);
    ASSERT_TRUE(out.message) << c.name;
    EXPECT_EQ(out.message->text, c.text) << c.name;
    EXPECT_EQ(out.message->place, MessagePlace::kQuickLabel) << c.name;
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(out.V[static_cast<std::size_t>(k)]) << c.name;
  }

  // Equal velocities pass, and so does layer 2 equal to layer 1 in the
  // quick table; a layer one side did not record is no inversion.
  quick_slow.a[2] = 500;
  EXPECT_TRUE(Get_Layer_Velocities(quick_slow).ok());
  LayerVelocitySource one_sided = two_sided(3, 500, 500);
  one_sided.a = {0, 0, 1500, 0, 0, 0};
  one_sided.b = {0, 0, 1500, 3000, 0, 0};
  const LayerVelocities out = Get_Layer_Velocities(one_sided);
  EXPECT_TRUE(out.ok());
  EXPECT_NEAR(*out.V[3], 3000, 1e-9);
}

TEST(LayerVelocities, DepthWindowFieldsGiveTheCountOrItsRefusal) {
  CalculFieldTexts fields;
  fields.side_a = {"", " 500", " 1500", "", "", ""};
  fields.side_b = {"", " 500", " 1500", "", "", ""};
  struct Case {
    std::string count;
    std::string refusal;
    int last_layer;
  };
  for (const Case& c : {Case{"", "Layer number missing", 0}, Case{"6", "Too many Layers..", 0},
                        Case{" 2", "", 2}, Case{"1", "", 5}}) {
    fields.count = c.count;
    const CalculSource source = Calcul_Layer_Source(fields);
    if (c.refusal.empty()) {
      ASSERT_FALSE(source.refusal) << c.count;
      const LayerVelocities out = Get_Layer_Velocities(source.source);
      EXPECT_EQ(out.last_layer, c.last_layer) << c.count;
      EXPECT_NEAR(*out.V[2], 1500, 1e-9) << c.count;
    } else {
      ASSERT_TRUE(source.refusal) << c.count;
      EXPECT_EQ(*source.refusal,
                (InterpretationMessage{c.refusal, MessagePlace::kBox, MessageIcon::kError, true}));
    }
  }
}

}  // namespace
}  // namespace kv16
