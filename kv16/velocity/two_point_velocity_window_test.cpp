#include "kv16/velocity/two_point_velocity_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "kv16/project/program_state.h"
#include "kv16/velocity/velocity_test_line.h"
#include "platform/dialog_double.h"

namespace kv16 {
namespace {

using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;

class SpeedF3Test : public testing::Test {
 protected:
  void SetUp() override {
    project_model() = test_lines::velocity_test_line();
    display_state() = {};
    interpretation_state() = {};
    VelocityWindowHooks hooks;
    hooks.write_project = [this] {
      ++writes_;
      display_state().Mode_Affichage = "DROMO";
      return true;
    };
    hooks.back_to_dromo = [this] {
      ++back_;
      display_state().Mode_Affichage = "DROMO";
    };
    window_ = std::make_unique<SpeedF3Window>(std::move(hooks));
    window_->Form_Load();
    window_->show();
  }
  // A line as the chart keeps it: press at (d1 m, t1 ms), release at (d2, t2).
  void line(double d1, double t1, double d2, double t2) {
    display_state().Line_X1 = static_cast<int16_t>(d1);
    display_state().Line_Y1 = static_cast<int16_t>(t1);
    display_state().Line_End_Distance = d2;
    display_state().Line_End_Time = static_cast<int16_t>(t2);
  }
  void entries(const char* shot, int layer, const char* velocity, const char* intercept) {
    window_->shot_box()->setEditText(shot);
    window_->layer_box()->setCurrentIndex(layer - 1);
    window_->velocity_box()->setText(velocity);
    window_->intercept_box()->setText(intercept);
  }
  int writes_ = 0;
  int back_ = 0;
  std::unique_ptr<SpeedF3Window> window_;
};

TEST_F(SpeedF3Test, LoadsInItsModeWithSaveShown) {
  EXPECT_EQ(window_->windowTitle(), "Velocity 2");
  EXPECT_EQ(display_state().Mode_Affichage, "Vitesse2");
  EXPECT_EQ(window_->shot_box()->count(), 7);
  EXPECT_EQ(window_->shot_box()->itemText(2), " 3");
  EXPECT_EQ(window_->layer_box()->currentText(), "1");
  EXPECT_TRUE(window_->save_button()->isVisible());
  EXPECT_EQ(window_->velocity_box()->text(), "");
  EXPECT_EQ(window_->chart_shot(), 1);
}

TEST_F(SpeedF3Test, ALineRisingToTheRightFromAnEndShotStoresBothSides) {
  line(10, 40, 110, 90);
  entries(" 2", 2, "2000", "35.0");
  ScriptedDialogs dialogs;
  dialogs.expect_message(
      "Data for Shot number  2\r\nIntercept time            35\r\nLayer number              2\r\n"
      "Apparent velocity             2000\r\n",
      Answer::kYes);
  window_->Command1_Click();
  EXPECT_EQ(dialogs.pending(), 0u);
  const ProjectModel& model = project_model();
  EXPECT_EQ(display_state().Slope_Code, 36);  // shot 2 stands at 0
  EXPECT_EQ(model.Velocity_A(2, 2), 2000);
  EXPECT_EQ(model.Velocity_B(2, 2), 2000);
  EXPECT_EQ(model.Intercept_B(2, 1), 35.0);
  EXPECT_EQ(writes_, 1);
  EXPECT_EQ(display_state().Mode_Affichage, "Vitesse2");
}

TEST_F(SpeedF3Test, ALineRisingToTheLeftIsSideAOnly) {
  line(50, 45, 10, 65);
  entries("4", 3, "2000", "20");
  ScriptedDialogs dialogs;
  dialogs.expect_message("Data for Shot number  4", Answer::kYes, Match::kContains);
  window_->Command1_Click();
  EXPECT_EQ(display_state().Slope_Code, 1);
  EXPECT_EQ(project_model().Velocity_A(4, 3), 2000);
  EXPECT_EQ(project_model().Intercept_A(4, 2), 20);
  EXPECT_EQ(project_model().Velocity_B(4, 3), 0);
  EXPECT_FALSE(project_model().Intercept_B(4, 2).has_value());
}

TEST_F(SpeedF3Test, VelocitiesRoundHalvesToEvenAndNoStoresNothing) {
  line(50, 45, 10, 65);
  ScriptedDialogs dialogs;
  dialogs.expect_message("Data for Shot number  4", Answer::kYes, Match::kContains);
  entries("4", 1, "250.5", "");
  window_->Command1_Click();  // no warning for 250
  EXPECT_EQ(project_model().Velocity_A(4, 1), 250);
  dialogs.expect_message("Data for Shot number  4", Answer::kYes, Match::kContains);
  entries("4", 1, "251.5", "");
  window_->Command1_Click();
  EXPECT_EQ(project_model().Velocity_A(4, 1), 252);
  EXPECT_EQ(writes_, 2);

  const ProjectModel before = project_model();
  dialogs.expect_message("Data for Shot number  4", Answer::kNo, Match::kContains);
  entries("4", 2, "1800", "12");
  window_->Command1_Click();
  EXPECT_EQ(project_model(), before);
  EXPECT_EQ(writes_, 2);
  EXPECT_EQ(dialogs.pending(), 0u);
}

// A velocity of 0 clears the layer (after the slow-velocity warning); a
// negative one is refused.
TEST_F(SpeedF3Test, AVelocityOfZeroClearsTheLayer) {
  line(50, 45, 10, 65);
  project_model().Velocity_A(4, 2) = 1800;
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Velocity under 250 m/s are unusual !!!", Answer::kOk);
    dialogs.expect_message("Data for Shot number  4", Answer::kYes, Match::kContains);
    entries("4", 2, "0", "12");
    window_->Command1_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(project_model().Velocity_A(4, 2), 0);
  EXPECT_EQ(writes_, 1);
  project_model().Velocity_A(4, 2) = 1800;
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Velocity under 250 m/s are unusual !!!", Answer::kOk);
    dialogs.expect_message("Velocity out of range (1 to 32767)...", Answer::kOk);
    entries("4", 2, "-5", "12");
    window_->Command1_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(project_model().Velocity_A(4, 2), 1800);
  EXPECT_EQ(writes_, 1);
}

TEST_F(SpeedF3Test, RefusalsStoreAndWriteNothing) {
  line(50, 45, 10, 65);
  const ProjectModel before = project_model();
  struct Case {
    const char* shot;
    int layer;
    const char* velocity;
    const char* intercept;
    const char* message;
  };
  const Case cases[] = {
      {"0", 2, "2000", "10", "Wrong Shot number ..."},
      {"8", 2, "2000", "10", "Wrong Shot number ..."},
      {"-2", 2, "2000", "10", "Wrong Shot number ..."},
      {"4", 3, "2000", "0", "Intercept time missing..."},
      {"4", 2, "40000", "10", "Velocity out of range (1 to 32767)..."},
  };
  for (const Case& c : cases) {
    ScriptedDialogs dialogs;
    dialogs.expect_message(c.message, Answer::kOk);
    entries(c.shot, c.layer, c.velocity, c.intercept);
    window_->Command1_Click();
    EXPECT_EQ(dialogs.pending(), 0u) << c.message;
    EXPECT_EQ(dialogs.shown().size(), 1u) << c.message;
  }
  // A vertical line keeps the side before it; here none was ever set.
  display_state().Slope_Code = 0;
  line(30, 40, 30, 60);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(
        "No side for this branch: choose the receivers or draw the line again...", Answer::kOk);
    entries("4", 2, "2000", "10");
    window_->Command1_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(project_model(), before);
  EXPECT_EQ(writes_, 0);
}

TEST_F(SpeedF3Test, ASlowVelocityIsWarnedAndInGrmModeAZeroInterceptIsStored) {
  line(50, 45, 10, 65);
  display_state().Mode_Affichage = "GRM";
  ScriptedDialogs dialogs;
  dialogs.expect_message("Velocity under 250 m/s are unusual !!!", Answer::kOk);
  dialogs.expect_message("Data for Shot number  4", Answer::kYes, Match::kContains);
  entries("   4", 2, "200", "0");
  window_->Command1_Click();
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(project_model().Velocity_A(4, 2), 200);
  EXPECT_EQ(project_model().Intercept_A(4, 1), 0.0);
}

TEST_F(SpeedF3Test, ClosingGoesBackToDromo) {
  window_->close();
  EXPECT_EQ(back_, 1);
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
  EXPECT_EQ(window_->chart_shot(), std::nullopt);
}

}  // namespace
}  // namespace kv16
