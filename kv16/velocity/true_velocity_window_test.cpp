#include "kv16/velocity/true_velocity_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>

#include "kv16/project/program_state.h"
#include "kv16/velocity/velocity_test_line.h"
#include "platform/dialog_double.h"
#include "shared/numbers.h"

namespace kv16 {
namespace {

using korvane::Answer;
using korvane::ScriptedDialogs;

constexpr double kPi = 3.14159265358979;

// Shots 2 (at 0) and 6 (at 120 m) over 500 m/s on a 2000 m/s refractor 10 m
// deep under shot 2 and dipping 5 degrees down to the right: the head waves
// of both shots at every receiver.
ProjectModel dipping_line() {
  ProjectModel model = test_lines::velocity_test_line();
  const double v1 = 500, v2 = 2000, dip = 5 * kPi / 180;
  const double theta = std::asin(v1 / v2);
  const auto depth = [&](double x) { return (10 + x * std::tan(dip)) * std::cos(dip); };
  for (int r = 1; r <= 24; ++r) {
    const double x = 2.5 + 5 * (r - 1);
    model.Picks(2, r) = static_cast<float>(
        1000 * (x * std::sin(theta + dip) / v1 + 2 * depth(0) * std::cos(theta) / v1));
    model.Picks(6, r) = static_cast<float>(
        1000 * ((120 - x) * std::sin(theta - dip) / v1 + 2 * depth(120) * std::cos(theta) / v1));
  }
  return model;
}

class SpeedF2Test : public testing::Test {
 protected:
  void SetUp() override {
    project_model() = dipping_line();
    display_state() = {};
    interpretation_state() = {};
    settings() = {};
    settings().Color_By_Velocity = true;
    VelocityWindowHooks hooks;
    hooks.write_project = [this] {
      ++writes_;
      return true;
    };
    hooks.set_colour_marks = [this](bool one) { one_colour_ = one; };
    hooks.draw_shot_curve = [this](int16_t shot, ChartColour) { curves_.push_back(shot); };
    hooks.back_to_dromo = [this] { display_state().Mode_Affichage = "DROMO"; };
    window_ = std::make_unique<SpeedF2Window>(std::move(hooks));
    display_state().Mode_Affichage = "Velocity";
    window_->Form_Load();
    window_->show();
  }
  void compute(const char* s1, const char* s2, const char* r1, const char* r2) {
    window_->first_shot()->setEditText(s1);
    window_->last_shot()->setEditText(s2);
    window_->first_receiver()->setEditText(r1);
    window_->last_receiver()->setEditText(r2);
    window_->Command2_Click();
  }
  int writes_ = 0;
  bool one_colour_ = false;
  std::vector<int16_t> curves_;
  std::unique_ptr<SpeedF2Window> window_;
};

TEST_F(SpeedF2Test, LoadsWithColouringByVelocityHeldOff) {
  EXPECT_EQ(window_->windowTitle(), "True Velocity Calculation");
  EXPECT_FALSE(settings().Color_By_Velocity);
  EXPECT_TRUE(interpretation_state().Color_Choice_Saved);
  EXPECT_TRUE(one_colour_);
  EXPECT_EQ(window_->layer_box()->currentText(), "3");
  EXPECT_EQ(window_->last_shot()->currentText(), " 7");
  EXPECT_EQ(window_->from_shot()->text(), " 2");  // the shots inside the line
  EXPECT_EQ(window_->to_shot()->text(), " 6");
  EXPECT_EQ(window_->unit_box()->text(), "Velocity m/s");
  EXPECT_FALSE(window_->save_button()->isEnabled());
  EXPECT_TRUE(window_->eliminated(4)->isHidden());
  window_->close();
  EXPECT_TRUE(settings().Color_By_Velocity);
  EXPECT_FALSE(interpretation_state().Color_Choice_Saved);
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
}

TEST_F(SpeedF2Test, TwoShotsOnADippingRefractorGiveItsTrueVelocity) {
  compute("6", "2", "20", "8");  // both given backwards
  const InterpretationState& in = interpretation_state();
  EXPECT_EQ(in.True_First_Shot, 2);
  EXPECT_EQ(in.True_Last_Shot, 6);
  EXPECT_EQ(in.True_First_Receiver, 8);
  EXPECT_EQ(in.True_Last_Receiver, 20);
  EXPECT_NEAR(in.Velocity_Result, 2000 / std::cos(5 * kPi / 180), 2);
  EXPECT_EQ(window_->velocity_box()->text().toStdString(), korvane::plain_text(in.Velocity_Result));
  EXPECT_EQ(window_->correlation_picture()->text(), " .999");  // single-precision picks
  EXPECT_EQ(curves_, (std::vector<int16_t>{2, 6}));
  EXPECT_TRUE(window_->save_button()->isEnabled());

  // Saved for shots 3 to 6 on both sides, rounded down.
  window_->velocity_box()->setText("2007.8");
  window_->from_shot()->setText("6");
  window_->to_shot()->setText("3");
  window_->layer_box()->setEditText("2");
  window_->Command3_Click();
  const ProjectModel& model = project_model();
  for (int s = 3; s <= 6; ++s) {
    EXPECT_EQ(model.Velocity_A(s, 2), 2007) << s;
    EXPECT_EQ(model.Velocity_B(s, 2), 2007) << s;
  }
  EXPECT_EQ(model.Velocity_A(2, 2), 0);
  EXPECT_EQ(writes_, 1);
  EXPECT_FALSE(window_->save_button()->isEnabled());
}

TEST_F(SpeedF2Test, ComputeChecksInTheirOrder) {
  struct Case {
    const char *s1, *s2, *r1, *r2, *message;
  };
  const Case cases[] = {
      {"2", "6", "0", "20", "Wrong 1st receiver number"},
      {"2", "6", "3", "25", "Wrong 2nd receiver number"},
      {"0", "0", "3", "20", "Impossible, wrong Shot number..."},
      {"2", "9", "3", "20", "Impossible, wrong Shot number..."},
      {"0", "6", "3", "20", "Value missing..."},
      {"2", "6", "5", "5", "Same receiver or Shot, impossible..."},
  };
  for (const Case& c : cases) {
    ScriptedDialogs dialogs;
    dialogs.expect_message(c.message, Answer::kOk);
    compute(c.s1, c.s2, c.r1, c.r2);
    EXPECT_EQ(dialogs.pending(), 0u) << c.message;
    EXPECT_TRUE(window_->save_button()->isEnabled());
  }
  EXPECT_EQ(curves_.size(), 0u);
}

TEST_F(SpeedF2Test, SaveRefusalsStoreAndWriteNothing) {
  const ProjectModel before = project_model();
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("You must 1st calcul true Velocity", Answer::kOk);
    window_->Command3_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  window_->velocity_box()->setText("2000");
  {
    // A cancelled layer question, then a layer beyond 5.
    ScriptedDialogs dialogs;
    window_->layer_box()->setEditText("0");
    dialogs.expect_input("Value missing, please enter Layer number", std::nullopt);
    dialogs.expect_message("Layer number missing (1 to 5)...", Answer::kOk);
    window_->Command3_Click();
    window_->layer_box()->setEditText("6");
    dialogs.expect_message("Layer number missing (1 to 5)...", Answer::kOk);
    window_->Command3_Click();
    window_->layer_box()->setEditText("2");
    window_->velocity_box()->setText("40000");
    dialogs.expect_message("Velocity out of range (1 to 32767)...", Answer::kOk);
    window_->Command3_Click();
    window_->velocity_box()->setText("2000");
    window_->to_shot()->setText("9");
    dialogs.expect_message("Impossible, wrong Shot number...", Answer::kOk);
    window_->Command3_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(project_model(), before);
  EXPECT_EQ(writes_, 0);
}

TEST_F(SpeedF2Test, EliminatedReceiversAndChartClicks) {
  project_model().Picks(2, 13) += 4;
  compute("2", "6", "8", "20");
  const double spoilt = interpretation_state().Velocity_Result;
  window_->eliminate_check()->setChecked(true);
  window_->eliminate_check()->clicked(true);
  EXPECT_TRUE(window_->eliminated(4)->isVisible());
  window_->eliminated(4)->setText("13");  // Text13
  compute("2", "6", "8", "20");
  EXPECT_EQ(interpretation_state().Eliminated_Receivers[4], 13);
  EXPECT_NE(interpretation_state().Velocity_Result, spoilt);
  EXPECT_NEAR(interpretation_state().Velocity_Result, 2000 / std::cos(5 * kPi / 180), 2);

  EXPECT_TRUE(window_->write_field("Combo4", " 17"));
  EXPECT_EQ(window_->last_receiver()->currentText(), " 17");
  EXPECT_FALSE(window_->write_field("Text1", "1"));
}

// What the fit gives that the layer arrays cannot hold, and what Save stores.
TEST_F(SpeedF2Test, NoVelocityEmptiesTheBoxesAndSaveStoresVelocitiesOnly) {
  struct Row {
    const char* name;
    float change_at_10;  // shot 6 = shot 2 + 5 ms, but at receiver 10
    const char* message;
  };
  const Row rows[] = {
      {"equal differences: no velocity", 0, nullptr},
      {"near-equal differences: far too fast", 0.001f, "Velocity out of range (1 to 32767)..."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    compute("2", "6", "8", "20");
    ASSERT_FALSE(window_->velocity_box()->text().isEmpty());
    ProjectModel& model = project_model();
    for (int r = 1; r <= 24; ++r)
      model.Picks(6, r) = model.Picks(2, r) + 5 + (r == 10 ? row.change_at_10 : 0);
    ScriptedDialogs dialogs;
    if (row.message) dialogs.expect_message(row.message, Answer::kOk);
    compute("2", "6", "8", "20");
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(window_->velocity_box()->text(), "");
    EXPECT_EQ(window_->correlation_picture()->text(), "");
    EXPECT_FALSE(window_->save_button()->isEnabled());
  }

  // Save stores the velocity of the range and leaves its intercepts.
  SetUp();
  ProjectModel& model = project_model();
  model.Intercept_A(4, 1) = 25;
  model.Intercept_B(5, 1) = 31.5;
  compute("2", "6", "8", "20");
  window_->from_shot()->setText("3");
  window_->to_shot()->setText("6");
  window_->layer_box()->setEditText("2");
  window_->Command3_Click();
  EXPECT_NE(model.Velocity_A(4, 2), 0);
  EXPECT_EQ(model.Intercept_A(4, 1), 25);
  EXPECT_EQ(model.Intercept_B(5, 1), 31.5);
  EXPECT_FALSE(model.Intercept_A(3, 1).has_value());
}

// A pick of 0 or less is no pick: the same velocity as with the receiver
// left out.
TEST_F(SpeedF2Test, ANegativePickIsNoPick) {
  project_model().Picks(2, 13) = -3;
  compute("2", "6", "8", "20");
  const double with_negative = interpretation_state().Velocity_Result;
  project_model().Picks(2, 13) = 0;
  compute("2", "6", "8", "20");
  EXPECT_EQ(with_negative, interpretation_state().Velocity_Result);
  EXPECT_NEAR(with_negative, 2000 / std::cos(5 * kPi / 180), 2);
}

}  // namespace
}  // namespace kv16
