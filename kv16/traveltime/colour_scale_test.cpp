#include "kv16/traveltime/colour_scale.h"

#include <gtest/gtest.h>

namespace kv16 {
namespace {

TEST(VelocityLimits, ReadRoundedDownAndStoredTogether) {
  struct Case {
    VelocityLimitTexts texts;
    std::array<double, 6> stored;
  };
  const Case cases[] = {
      {{"500", "1000", "2000", "3000", "4000"}, {0, 500, 1000, 2000, 3000, 4000}},
      {{"1999.9", "2000", "2500.5", "3000", "4000"}, {0, 1999, 2000, 2500, 3000, 4000}},
      {{"-0.5", "0", "1", "2", "3"}, {0, -1, 0, 1, 2, 3}},
      // Equal limits are accepted; a first text without a number is 0.
      {{"500", "500", "500", "500", "500"}, {0, 500, 500, 500, 500, 500}},
      {{"abc", "10", "20 m/s", "30", "40"}, {0, 0, 10, 20, 30, 40}},
  };
  for (const Case& c : cases) {
    VelocityClasses classes;
    const VelocityLimitsCheck check = Store_Velocity_Limits(c.texts, classes);
    EXPECT_TRUE(check.accepted) << c.texts[0];
    EXPECT_EQ(check.message, "");
    EXPECT_EQ(classes.Velocity_Limits, c.stored) << c.texts[0];
  }
}

TEST(VelocityLimits, ARefusalStoresNone) {
  VelocityClasses classes;
  classes.Velocity_Limits = {0, 1, 2, 3, 4, 5};
  const VelocityClasses before = classes;
  const VelocityLimitsCheck decreasing =
      Store_Velocity_Limits({"500", "400", "2000", "3000", "4000"}, classes);
  EXPECT_FALSE(decreasing.accepted);
  EXPECT_EQ(decreasing.message, "Check your velocity, values must increase !");
  EXPECT_EQ(classes, before);
  // A positive limit after one without a number fails the order check too.
  EXPECT_FALSE(Store_Velocity_Limits({"500", "x", "2000", "3000", "4000"}, classes).accepted);
  const VelocityLimitsCheck huge =
      Store_Velocity_Limits({"500", "1000", "1e999", "3000", "4000"}, classes);
  EXPECT_FALSE(huge.accepted);
  EXPECT_NE(huge.message.find("1e999"), std::string::npos);
  EXPECT_EQ(classes, before);
}

TEST(VelocityLimits, DefaultScaleAndTexts) {
  const VelocityClasses defaults = Default_Velocity_Scale();
  EXPECT_EQ(defaults.Class_Color, (std::array<SettingsColour, 7>{0, 0xFF0000, 0xFFC0C0, 0x0080FF,
                                                                 0x0000FF, 0x0000C0, 0x000040}));
  EXPECT_EQ(Velocity_Limit_Texts(defaults),
            (VelocityLimitTexts{"500", "1000", "2000", "3000", "4000"}));
  // Not the settings file's defaults.
  EXPECT_NE(defaults.Class_Color, VelocityClasses{}.Class_Color);
}

}  // namespace
}  // namespace kv16
