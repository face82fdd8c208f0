#include "kv16/velocity/theoretical_travel_time_window.h"

#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "kv16/project/program_state.h"
#include "kv16/velocity/velocity_test_line.h"
#include "platform/dialog_double.h"

namespace kv16 {
namespace {

using korvane::Answer;
using korvane::ScriptedDialogs;

class TheoricTest : public testing::Test {
 protected:
  void SetUp() override {
    project_model() = test_lines::velocity_test_line();
    display_state() = {};
    interpretation_state() = {};
    VelocityWindowHooks hooks;
    hooks.draw_on_chart = [this](const ChartOps& ops) { drawn_.push_back(ops); };
    hooks.draw_travel_times = [this] {
      ++redraws_;
      display_state().Mode_Affichage = "DROMO";
    };
    window_ = std::make_unique<TheoricWindow>(std::move(hooks));
  }
  std::vector<ChartOps> drawn_;
  int redraws_ = 0;
  std::unique_ptr<TheoricWindow> window_;
};

TEST_F(TheoricTest, DefaultsDrawThreeLayersAndLeaveTheProgramValues) {
  interpretation_state().V1 = 777;
  interpretation_state().Nb_Layers = 4;
  window_->Command2_Click();
  ASSERT_TRUE(window_->last_model());
  EXPECT_EQ(window_->last_model()->intercepts[0], 10);
  EXPECT_EQ(window_->last_model()->intercepts[1], 20);
  ASSERT_EQ(drawn_.size(), 1u);
  EXPECT_EQ(drawn_[0].size(), 4u);  // shot at 0: marker and right-hand lines
  // The depth computations' values are not this window's.
  EXPECT_EQ(interpretation_state().V1, 777);
  EXPECT_EQ(interpretation_state().Nb_Layers, 4);
  EXPECT_EQ(interpretation_state().Explosion_Depth, 0);
}

TEST_F(TheoricTest, TheBuriedShotAndItsColour) {
  window_->velocity(1)->setText("1500");
  window_->velocity(2)->setText("3000");
  window_->thickness(0)->setText("3");
  window_->thickness(1)->setText("7.5");
  window_->depth_box()->setText("2");
  window_->shot_box()->setText("60");
  window_->colour_option(3)->setChecked(true);
  EXPECT_EQ(window_->depth(0)->text(), "10.5");
  window_->Command2_Click();
  ASSERT_TRUE(window_->last_model());
  EXPECT_EQ(window_->last_model()->intercepts[0], 8);
  EXPECT_EQ(window_->last_model()->intercepts[1], 17);
  EXPECT_EQ(interpretation_state().Explosion_Depth, 1);
  ASSERT_EQ(drawn_.size(), 1u);
  EXPECT_EQ(drawn_[0].front().colour, 0xFF0000u);
}

TEST_F(TheoricTest, ClearLeavesDromoAndNoProjectIsRefused) {
  window_->Command2_Click();
  display_state().Mode_Affichage = "Vitesse";
  display_state().Mouse_Down_X = 12;
  window_->Command3_Click();
  EXPECT_EQ(redraws_, 1);
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
  EXPECT_EQ(display_state().Mouse_Down_X, 0);

  project_model() = {};
  ScriptedDialogs dialogs;
  dialogs.expect_message("No travel time file open: open a project first...", Answer::kOk);
  window_->Command2_Click();
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(drawn_.size(), 1u);
}

TEST_F(TheoricTest, ExitKeepsTheValuesAndTheCloseBoxDropsThem) {
  window_->show();
  window_->shot_box()->setText("30");
  window_->Command1_Click();
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(window_->shot_box()->text(), "30");
  window_->show();
  window_->close();
  EXPECT_EQ(window_->shot_box()->text(), "0");
}

}  // namespace
}  // namespace kv16
