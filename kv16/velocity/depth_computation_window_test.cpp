#include "kv16/velocity/depth_computation_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "kv16/project/program_state.h"
#include "platform/dialog_double.h"

namespace kv16 {
namespace {

using korvane::Answer;
using korvane::Icon;
using korvane::ScriptedDialogs;

class FcalculTest : public testing::Test {
 protected:
  void SetUp() override {
    project_model() = {};
    display_state() = {};
    interpretation_state() = {};
    ProjectModel& model = project_model();
    // Shot 1 before the line (an offset shot), shots 2 to 4 on it.
    model.Nb_Shots = 4;
    model.Nb_Geophones = 24;
    model.Line_Length = 100;
    Size_Project_Arrays(model);
    const double positions[] = {0, -5, 0, 50, 100};
    for (int s = 1; s <= 4; ++s) model.Shot_Position[static_cast<std::size_t>(s)] = positions[s];
    FcalculHooks hooks;
    hooks.write_project = [this] {
      ++writes_;
      return true;
    };
    window_ = std::make_unique<FcalculWindow>(std::move(hooks));
    window_->Form_Load(QRect(0, 0, 1200, 800));
    window_->show();
  }

  QLineEdit* text(int number) { return window_->field("Text" + std::to_string(number)); }
  void click(int number) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(text(number), &press);
  }
  void show_shot(int shot) { window_->shot_scroll()->setValue(shot); }
  void type(int number, const char* value) { text(number)->setText(value); }

  int writes_ = 0;
  std::unique_ptr<FcalculWindow> window_;
};

TEST_F(FcalculTest, OpensEmptyInCalculModeAndUnloadEmptiesTheMode) {
  EXPECT_EQ(window_->windowTitle(), "Depth Computation");
  EXPECT_EQ(display_state().Mode_Affichage, "Calcul");
  EXPECT_EQ(text(43)->text(), "1 -  24");
  EXPECT_EQ(text(2)->text(), "");
  EXPECT_EQ(window_->shot_scroll()->maximum(), 4);
  EXPECT_EQ(window_->size(), QSize(459, 364));  // 6885 x 5455 twips
  // At the main window's middle (600, 218), give or take the frame.
  EXPECT_NEAR(window_->pos().x(), 600, 4);
  EXPECT_NEAR(window_->pos().y(), 218, 4);
  EXPECT_TRUE(window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  window_->close();
  EXPECT_EQ(display_state().Mode_Affichage, "");
  EXPECT_FALSE(window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(FcalculTest, FieldClicksChooseTheChartTarget) {
  display_state().Mode_Affichage = "Vitesse";
  click(37);
  EXPECT_EQ(interpretation_state().Pick_Target, "IT2A");
  EXPECT_EQ(display_state().Mode_Affichage, "Calcul");
  // V5B too brings back the mode.
  display_state().Mode_Affichage = "Vitesse";
  click(11);
  EXPECT_EQ(interpretation_state().Pick_Target, "V5B");
  EXPECT_EQ(display_state().Mode_Affichage, "Calcul");
  ScriptedDialogs dialogs;
  dialogs.expect_message("You must correct the upper line", Answer::kOk);
  click(23);
  EXPECT_EQ(interpretation_state().Pick_Target, "V5B");
  EXPECT_EQ(dialogs.pending(), 0u);
  // The chart writes into a field by its control.
  EXPECT_TRUE(window_->write_field("Text36", " 42"));
  EXPECT_EQ(text(36)->text(), " 42");
  EXPECT_FALSE(window_->write_field("Text99", "1"));
}

TEST_F(FcalculTest, OffsetShotHidesTheGridsAndRefusesEverything) {
  show_shot(3);
  EXPECT_EQ(text(52)->text(), "3");
  EXPECT_FALSE(window_->value_frame()->isHidden());
  show_shot(1);
  EXPECT_TRUE(window_->value_frame()->isHidden());
  EXPECT_FALSE(text(53)->isHidden());
  EXPECT_EQ(text(53)->text(), "Offset shot, no depth computation possible ");
  EXPECT_EQ(text(52)->text(), "3");
  EXPECT_EQ(text(53)->palette().color(QPalette::Text), QColor(255, 0, 0));

  // The hidden fields hold shot 3's values: nothing goes into shot 1.
  ScriptedDialogs dialogs;
  for (QPushButton* button : window_->findChildren<QPushButton*>()) {
    if (button->objectName() == "Command2") continue;
    dialogs.expect_message("Offset shot, no depth computation possible ", Answer::kOk);
    button->click();
  }
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(project_model().Velocity_A(1, 1), 0);
  EXPECT_EQ(writes_, 0);

  show_shot(4);
  EXPECT_FALSE(window_->value_frame()->isHidden());
  EXPECT_TRUE(text(53)->isHidden());
}

TEST_F(FcalculTest, SaveWithoutSideAVelocities) {
  show_shot(3);
  for (int t : {2, 3, 4}) type(t, "");
  ScriptedDialogs dialogs;
  dialogs.expect_message(" No data..", Answer::kOk);
  window_->Command4_Click();
  EXPECT_EQ(dialogs.pending(), 0u);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].icon, Icon::kCritical);
  EXPECT_EQ(dialogs.shown()[0].title, "Korvane 16.5");
  EXPECT_EQ(writes_, 0);
}

// Shot 3 as three layers of 500, 1500 and 3000 m/s on both sides, with the
// given intercept times on both sides.
void three_layers(double it1, double it2) {
  ProjectModel& model = project_model();
  const int16_t v[] = {0, 500, 1500, 3000};
  for (int k = 1; k <= 3; ++k) {
    model.Velocity_A(3, k) = v[k];
    model.Velocity_B(3, k) = v[k];
  }
  model.Intercept_A(3, 1) = it1;
  model.Intercept_B(3, 1) = it1;
  model.Intercept_A(3, 2) = it2;
  model.Intercept_B(3, 2) = it2;
}

TEST_F(FcalculTest, InterceptOrderDialog) {
  three_layers(20, 20);
  {
    ScriptedDialogs dialogs;
    // Lower-case letters end the computation silently.
    dialogs.expect_input("Intercept Time 1 must be smaller than IT2, Please correct IT1 or IT2",
                         "it1");
    show_shot(3);
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(dialogs.shown()[0].default_text, "IT1");
  }
  ScriptedDialogs dialogs;
  dialogs.expect_input("Intercept Time 1 must be smaller than IT2, Please correct IT1 or IT2",
                       "IT2");
  dialogs.expect_input("Please enter the new IT2 value", "25");
  window_->Command1_Click();
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(dialogs.shown()[1].default_text, "20");
  // Stored at once on both sides, used as 0.025 s.
  EXPECT_EQ(project_model().Intercept_A(3, 2), 25);
  EXPECT_EQ(project_model().Intercept_B(3, 2), 25);
  EXPECT_DOUBLE_EQ(interpretation_state().IT2, 0.025);
  EXPECT_EQ(text(18)->text(), "25");
  EXPECT_EQ(text(37)->text(), " 25");  // shown again from the model after the computation
  EXPECT_NE(text(27)->text(), "");
  EXPECT_EQ(window_->save_button()->palette().color(QPalette::Button), QColor(255, 0, 0));
}

TEST_F(FcalculTest, ThreeLayersThroughTheWindowAndAnInversion) {
  // Exact intercepts and crossovers of 5 m over 10 m, cut to tenths by the
  // fields.
  three_layers(18.856, 31.267);
  project_model().Critical_Distance_A(3, 1) = 14.142;
  project_model().Critical_Distance_A(3, 2) = 37.233;
  show_shot(3);
  EXPECT_EQ(text(27)->text(), " 4.99");
  EXPECT_EQ(text(28)->text(), " 9.99");
  EXPECT_EQ(text(33)->text(), " 14.98");
  EXPECT_EQ(text(12)->text(), " 500");
  EXPECT_EQ(text(13)->text(), " 1500");  // not 1499 through the sine's rounding
  EXPECT_EQ(text(14)->text(), " 3000");
  window_->Command3_Click();
  EXPECT_EQ(window_->windowTitle(), "Critical Distance method");
  EXPECT_EQ(text(27)->text(), " 4.99");
  EXPECT_EQ(text(28)->text(), " 9.99");

  // Layer 3 no faster than layer 2: the failure is said once, no depth.
  ScriptedDialogs dialogs;
  dialogs.expect_message("Calculation impossible...", Answer::kOk);
  type(4, "1500");
  type(9, "1500");
  window_->Command1_Click();
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(text(28)->text(), "");
  dialogs.expect_message("Impossible calcul...", Answer::kOk);
  window_->Command3_Click();
  EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(FcalculTest, AutoSaveStoresTheShotBeingLeft) {
  window_->auto_save()->click();
  EXPECT_EQ(window_->auto_save()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  show_shot(3);  // no shot shown before: nothing saved
  EXPECT_EQ(writes_, 0);
  type(2, "450");
  show_shot(4);
  EXPECT_EQ(writes_, 1);
  EXPECT_EQ(project_model().Velocity_A(3, 1), 450);
  EXPECT_EQ(project_model().Velocity_A(4, 1), 300);  // shown, completed, not typed
  show_shot(1);  // leaving shot 4 for an offset shot saves shot 4
  EXPECT_EQ(writes_, 2);
  show_shot(2);  // leaving the offset shot saves nothing
  EXPECT_EQ(writes_, 2);
  // The intercept-time button ends with the project written.
  window_->Command1_Click();
  EXPECT_EQ(writes_, 3);
}

// Other windows move the program-wide current shot; every store of this
// window goes to the shot it shows, and only from fields that hold values.
TEST_F(FcalculTest, EveryStoreGoesToTheShownShot) {
  struct Row {
    const char* name;
    void (FcalculWindow::*press)();
  };
  const Row rows[] = {
      {"Save", &FcalculWindow::Command4_Click},
      {"Intercept T", &FcalculWindow::Command1_Click},
      {"Critic. Dist.", &FcalculWindow::Command3_Click},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    three_layers(18.856, 31.267);
    ProjectModel& model = project_model();
    model.Critical_Distance_A(3, 1) = 14.142;
    model.Critical_Distance_A(3, 2) = 37.233;
    model.Velocity_A(4, 1) = 400;
    model.Velocity_A(4, 2) = 2000;
    model.Intercept_A(4, 1) = 12;
    show_shot(3);
    display_state().Current_Shot = 4;  // the quick window moved to shot 4
    type(2, "520");
    ScriptedDialogs dialogs;
    (window_.get()->*row.press)();
    EXPECT_EQ(model.Velocity_A(3, 1), 520);
    EXPECT_EQ(model.Velocity_A(4, 1), 400);
    EXPECT_EQ(model.Velocity_A(4, 2), 2000);
    EXPECT_EQ(model.Intercept_A(4, 1), 12);
    EXPECT_EQ(text(52)->text(), "3");
  }
}

TEST_F(FcalculTest, EmptyFieldsAreRefusedByEveryStore) {
  three_layers(18.856, 31.267);
  window_->auto_save()->click();
  show_shot(3);
  const auto it1 = project_model().Intercept_A(3, 1);
  for (int t : {2, 3, 4}) type(t, "");
  for (auto press : {&FcalculWindow::Command1_Click, &FcalculWindow::Command4_Click,
                     &FcalculWindow::Command3_Click}) {
    ScriptedDialogs dialogs;
    dialogs.expect_message(" No data..", Answer::kOk);
    (window_.get()->*press)();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(project_model().Velocity_A(3, 1), 500);
  EXPECT_EQ(project_model().Velocity_A(3, 2), 1500);
  EXPECT_EQ(project_model().Intercept_A(3, 1), it1);
  EXPECT_EQ(writes_, 0);
}

TEST_F(FcalculTest, OpensOnTheFirstShot) {
  three_layers(18.856, 31.267);
  show_shot(3);
  window_->close();
  project_model().Shot_Position[1] = 0;  // shot 1 now on the line
  project_model().Velocity_A(1, 1) = 450;
  window_->Form_Load(QRect(0, 0, 1200, 800));
  window_->show();
  EXPECT_EQ(window_->shot_scroll()->value(), 1);
  EXPECT_EQ(text(52)->text(), "1");
  EXPECT_EQ(text(2)->text(), " 450");
  EXPECT_FALSE(window_->value_frame()->isHidden());
}

}  // namespace
}  // namespace kv16
