#include "kv16/velocity/quick_interpret_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cmath>

#include "kv16/project/program_state.h"
#include "kv16/velocity/velocity_test_line.h"
#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "samples/sample_model.h"
#include "shared/numbers.h"

namespace kv16 {
namespace {

samples::LayeredModel three_layers() {
  return {.velocities = {500, 1500, 3000}, .thicknesses = {3, 7.5}};
}

class QuickTest : public testing::Test {
 protected:
  void SetUp() override {
    project_model() = test_lines::velocity_test_line(three_layers());
    display_state() = {};
    interpretation_state() = {};
    settings() = {};
    VelocityWindowHooks hooks;
    hooks.write_project = [this] {
      ++writes_;
      display_state().Mode_Affichage = "DROMO";
      return true;
    };
    hooks.draw_travel_times = [this] {
      ++redraws_;
      display_state().Mode_Affichage = "DROMO";
    };
    window_ = std::make_unique<QuickInterpretWindow>(std::move(hooks), nullptr);
    window_->Form_Load();
    window_->show();
  }
  void choose(int shot_item, int layers) {
    window_->shot_box()->setCurrentIndex(shot_item);
    window_->Combo1_Click();
    window_->layer_box()->setCurrentIndex(layers - 1);
    window_->Combo2_Click();
  }
  QString cell(int row, int column) { return korvane::grid_text(*window_->grid(), row, column); }
  double number(int row, int column) {
    return korvane::leading_number(cell(row, column).toStdString());
  }
  const auto& markers() { return display_state().Quick_Markers; }
  int writes_ = 0;
  int redraws_ = 0;
  std::unique_ptr<QuickInterpretWindow> window_;
};

TEST_F(QuickTest, LoadsTopmostInModeQuickWithOneLayer) {
  EXPECT_EQ(window_->windowTitle(), "Quick interpretation");
  EXPECT_TRUE(window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(display_state().Mode_Affichage, "quick");
  EXPECT_EQ(window_->shot_box()->count(), 5);  // shots 2 .. 6 lie on the line
  EXPECT_EQ(window_->shot_box()->currentText(), " 2");
  EXPECT_EQ(window_->layer_box()->currentText(), "1");
  EXPECT_EQ(window_->grid()->rowCount(), 2);
  EXPECT_EQ(cell(0, 1), "V Left");
  EXPECT_EQ(cell(0, 6), "Depth");
  EXPECT_EQ(window_->last_box()->text(), "24");
  EXPECT_FALSE(window_->save_grid_button()->isEnabled()) << "no results window given";
  EXPECT_EQ(window_->chart_shot(), 2);
}

TEST_F(QuickTest, LimitsAreSpreadEvenlyOnTheShotsSides) {
  choose(0, 3);  // shot 2 at 0
  EXPECT_TRUE(window_->side_option(2)->isChecked());
  EXPECT_EQ(markers()[1][1], 32);
  EXPECT_EQ(markers()[1][2], 64);
  EXPECT_EQ(markers()[2][1], 0);
  choose(2, 3);  // shot 4 at 60 m, chart x 48
  EXPECT_TRUE(window_->side_option(3)->isChecked());
  EXPECT_EQ(markers()[1][1], 16);
  EXPECT_EQ(markers()[1][2], 32);
  EXPECT_EQ(markers()[2][1], 64);
  EXPECT_EQ(markers()[2][2], 80);
  choose(4, 2);  // shot 6 at the line's end
  EXPECT_TRUE(window_->side_option(1)->isChecked());
  EXPECT_EQ(markers()[1][1], 48);
  EXPECT_EQ(markers()[2][1], 96);
  EXPECT_EQ(window_->grid()->rowCount(), 3);
}

// Limits between the branches of the first arrivals give the model back.
TEST_F(QuickTest, ThicknessesOfTheThreeLayerModel) {
  choose(0, 3);
  const samples::LayeredModel layers = three_layers();
  // The receiver where each head wave starts to arrive first.
  int first_of[3] = {1, 0, 0};
  for (int r = 1; r <= 24; ++r) {
    const double d = 2.5 + 5 * (r - 1);
    const double t = samples::first_arrival_ms(layers, d);
    for (int n = 1; n <= 2; ++n) {
      const std::optional<double> head = samples::head_wave_time_ms(layers, n, d);
      if (head && std::fabs(*head - t) < 1e-9 && first_of[n] == 0) first_of[n] = r;
    }
  }
  ASSERT_GT(first_of[1], 2);
  ASSERT_GT(first_of[2], first_of[1] + 1);
  for (int n = 1; n <= 2; ++n) {
    const double between = 2.5 + 5 * (first_of[n] - 1) - 2.5;
    display_state().Quick_Markers[1][static_cast<std::size_t>(n)] = 96 * between / 120;
  }
  window_->Quick_Segment_Velocities();
  EXPECT_NEAR(number(1, 3), 500, 1);
  EXPECT_NEAR(number(2, 3), 1500, 1);
  EXPECT_NEAR(number(3, 3), 3000, 2);
  EXPECT_NEAR(number(1, 5), 3.0, 0.1);
  EXPECT_NEAR(number(2, 5), 7.5, 0.1);
  EXPECT_NEAR(number(3, 6), 10.5, 0.1);
  EXPECT_EQ(cell(1, 6), "0");
  EXPECT_EQ(window_->message_label()->text(), "");
}

TEST_F(QuickTest, LeftCopiesToTheRightAndSaveStoresTheLayers) {
  choose(2, 2);
  korvane::grid_set_text(*window_->grid(), 1, 1, "500.6");
  korvane::grid_set_text(*window_->grid(), 2, 1, "2000");
  korvane::grid_set_text(*window_->grid(), 2, 2, "38.7");
  window_->side_option(1)->click();
  EXPECT_EQ(cell(1, 3), "500.6");
  EXPECT_EQ(cell(2, 4), "38.7");
  EXPECT_NEAR(number(1, 5), 10, 0.1);

  ProjectModel& model = project_model();
  model.Velocity_A(4, 3) = 3000;
  model.Intercept_A(4, 2) = 12;
  model.Shot_Thickness(4, 2) = 5;
  window_->Command1_Click();
  EXPECT_EQ(writes_, 1);
  EXPECT_EQ(model.Velocity_A(4, 1), 501);
  EXPECT_EQ(model.Velocity_B(4, 2), 2000);
  EXPECT_EQ(model.Velocity_A(4, 3), 0);
  EXPECT_EQ(value_of(model.Intercept_B(4, 1)), 38.7);
  EXPECT_EQ(value_of(model.Intercept_A(4, 2)), 12) << "kept";
  EXPECT_EQ(value_of(model.Shot_Thickness(4, 2)), 5) << "kept";
  EXPECT_NEAR(value_of(model.Shot_Thickness(4, 1)), 10, 0.1);
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
}

TEST_F(QuickTest, OneLayerStoresNoDeeperLayer) {
  choose(2, 1);
  ProjectModel& model = project_model();
  model.Velocity_A(4, 2) = 2000;
  model.Velocity_B(4, 2) = 2000;
  korvane::grid_set_text(*window_->grid(), 1, 1, "480");
  korvane::grid_set_text(*window_->grid(), 1, 3, "520");
  window_->Command1_Click();
  EXPECT_EQ(model.Velocity_A(4, 1), 480);
  EXPECT_EQ(model.Velocity_B(4, 1), 520);
  EXPECT_EQ(model.Velocity_A(4, 2), 0);
  EXPECT_EQ(model.Velocity_B(4, 2), 0);
}

TEST_F(QuickTest, AVelocityBeyondRangeIsRefusedAndNothingWritten) {
  choose(2, 2);
  korvane::grid_set_text(*window_->grid(), 2, 1, "40000");
  const ProjectModel before = project_model();
  korvane::ScriptedDialogs dialogs;
  dialogs.expect_message("Velocity out of range (1 to 32767)...", korvane::Answer::kOk);
  window_->Command1_Click();
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(project_model(), before);
  EXPECT_EQ(writes_, 0);
}

// The grid shows the chosen shot, and "OK, SAVE" stores only the cells that
// hold a value, into the shot chosen.
TEST_F(QuickTest, TheGridShowsTheChosenShotAndEmptyCellsStoreNothing) {
  ProjectModel& model = project_model();
  model.Velocity_A(4, 1) = 480;
  model.Velocity_B(4, 1) = 520;
  model.Velocity_A(4, 2) = 2100;
  model.Intercept_A(4, 1) = 31;
  model.Shot_Thickness(4, 1) = 6.5;
  choose(2, 2);
  EXPECT_EQ(cell(1, 1), "480");
  EXPECT_EQ(cell(1, 3), "520");
  EXPECT_EQ(cell(2, 1), "2100");
  EXPECT_EQ(cell(2, 2), "31");
  EXPECT_EQ(cell(2, 3), "");
  EXPECT_EQ(cell(1, 5), "6.5");
  // Another shot: none of shot 4's values stay in the grid.
  korvane::grid_set_text(*window_->grid(), 2, 3, "1900");
  choose(1, 2);
  for (int row = 1; row <= 2; ++row)
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(cell(row, c), "") << row << "," << c;

  // An empty grid stores nothing and writes nothing.
  const ProjectModel before = model;
  {
    korvane::ScriptedDialogs dialogs;
    dialogs.expect_message(" No data..", korvane::Answer::kOk);
    window_->Command1_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(model, before);
  EXPECT_EQ(writes_, 0);

  // Back on shot 4, one velocity changed: the empty side B of layer 2 and
  // the stored intercepts stay.
  choose(2, 2);
  korvane::grid_set_text(*window_->grid(), 1, 1, "490");
  window_->Command1_Click();
  EXPECT_EQ(writes_, 1);
  EXPECT_EQ(model.Velocity_A(4, 1), 490);
  EXPECT_EQ(model.Velocity_B(4, 1), 520);
  EXPECT_EQ(model.Velocity_A(4, 2), 2100);
  EXPECT_EQ(model.Velocity_B(4, 2), 0);
  EXPECT_EQ(value_of(model.Intercept_A(4, 1)), 31);
  EXPECT_FALSE(model.Intercept_B(4, 1).has_value());
  EXPECT_EQ(value_of(model.Shot_Thickness(4, 1)), 6.5);
  EXPECT_EQ(model.Velocity_A(3, 1), 0);
}

TEST_F(QuickTest, ItsModeComesBackAndTheUnloadRedraws) {
  korvane::grid_set_text(*window_->grid(), 1, 1, "500");
  window_->Command1_Click();
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
  display_state().Quick_Drag = 2;
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &press);
  EXPECT_EQ(display_state().Mode_Affichage, "quick");
  EXPECT_EQ(display_state().Quick_Drag, 0);
  window_->close();
  EXPECT_EQ(redraws_, 1);
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
  EXPECT_FALSE(window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(window_->chart_shot(), std::nullopt);
}

}  // namespace
}  // namespace kv16
