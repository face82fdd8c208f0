#include "kv16/traveltime/velocity_colour_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "kv16/project/program_state.h"
#include "kv16/traveltime/colour_scale.h"
#include "platform/dialog_double.h"

namespace kv16 {
namespace {

using korvane::ScriptedDialogs;

class ColorWindowTest : public testing::Test {
 protected:
  void SetUp() override { display_state() = {}; }
  static VelocityClasses start_classes() {
    VelocityClasses classes;
    classes.Velocity_Limits = {0, 100, 200, 300, 400, 500};
    return classes;
  }
  QLineEdit* text(int i) { return window_.findChild<QLineEdit*>(QString("Text1_%1").arg(i)); }
  void type_limits(const std::array<const char*, 5>& limits) {
    for (int i = 0; i < 5; ++i) text(i)->setText(limits[static_cast<std::size_t>(i)]);
  }
  void click(const char* name) { window_.findChild<QPushButton*>(name)->click(); }

  VelocityClasses classes_ = start_classes();
  int redraws_ = 0;
  ColorCx window_{classes_, [this] { ++redraws_; }};
};

TEST_F(ColorWindowTest, ShowsTheLimitsAndRedrawsOnlyAnIncreasingScale) {
  EXPECT_EQ(window_.windowTitle(), "Velocity color");
  EXPECT_EQ(text(0)->text(), "100");
  EXPECT_EQ(text(4)->text(), "500");
  EXPECT_EQ(text(0)->toolTip(), "Enter here a velocity limit");

  ScriptedDialogs dialogs;
  dialogs.expect_message("Check your velocity, values must increase !", korvane::Answer::kOk);
  type_limits({"500", "400", "2000", "3000", "4000"});
  display_state().Mode_Affichage = "quick";
  click("Command1");
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(redraws_, 0);
  EXPECT_EQ(classes_.Velocity_Limits, (std::array<double, 6>{0, 100, 200, 300, 400, 500}));
  EXPECT_EQ(display_state().Mode_Affichage, "quick");

  type_limits({"1999.9", "2000", "2000", "3000", "4000"});
  click("Command1");
  EXPECT_EQ(redraws_, 1);
  EXPECT_EQ(classes_.Velocity_Limits, (std::array<double, 6>{0, 1999, 2000, 2000, 3000, 4000}));
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
}

TEST_F(ColorWindowTest, ColourDialogStartsFromTheClassAndCancelKeepsIt) {
  classes_.Class_Color[3] = 0x123456;
  ScriptedDialogs dialogs;
  dialogs.expect_colour(0x0000FF, "Korvane Color selection");
  dialogs.expect_colour(std::nullopt, "Korvane Color selection");
  click("Picture2");
  click("Picture3");
  EXPECT_EQ(dialogs.pending(), 0u);
  ASSERT_EQ(dialogs.shown().size(), 2u);
  EXPECT_EQ(dialogs.shown()[1].initial_colour, 0x123456u);
  EXPECT_EQ(classes_.Class_Color[2], 0x0000FFu);
  EXPECT_EQ(classes_.Class_Color[3], 0x123456u);
  EXPECT_EQ(redraws_, 0);
}

TEST_F(ColorWindowTest, LoadDefaultFillsTheBoxesWithoutRedrawing) {
  text(2)->setText("77");
  click("Command2");
  EXPECT_EQ(text(2)->text(), "2000");
  EXPECT_EQ(classes_, Default_Velocity_Scale());
  EXPECT_EQ(classes_.Class_Color[4], 0x0000FFu);
  EXPECT_EQ(redraws_, 0);
}

}  // namespace
}  // namespace kv16
