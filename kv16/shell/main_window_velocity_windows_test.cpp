// The velocity windows in the frame: the entries that open them, each built
// once, and what they leave of the mode.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/shell/main_window.h"
#include "kv16/shell/sample_line_frame_test_support.h"
#include "kv16/traveltime/travel_time_page.h"
#include "kv16/velocity/apparent_velocity_window.h"
#include "kv16/velocity/dip_window.h"
#include "kv16/velocity/quick_interpret_window.h"
#include "kv16/velocity/theoretical_travel_time_window.h"
#include "kv16/velocity/true_velocity_window.h"
#include "kv16/velocity/two_point_velocity_window.h"
#include "kv16/velocity/velocity_line_window.h"
#include "kv16/velocity/velocity_windows.h"
#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "shared/folders.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using shell_testing::SampleLineInFrame;

class VelocityWindowsInFrame : public SampleLineInFrame {
 protected:
  QAction* entry(const char* name) { return window_.findChild<QAction*>(name); }
  // Runs `step` once the modal window that `open` shows is up.
  template <typename Step>
  void while_modal(QAction* open, Step step) {
    QTimer::singleShot(0, step);
    open->trigger();
  }
};

TEST_F(VelocityWindowsInFrame, DipComputationOpensModelessOnce) {
  ASSERT_TRUE(entry("dipc")->isEnabled());
  entry("dipc")->trigger();
  DipWindow* dip = window_.velocity_windows().existing_dip_window();
  ASSERT_NE(dip, nullptr);
  EXPECT_TRUE(dip->isVisible());
  EXPECT_FALSE(dip->isModal());
  entry("dipc")->trigger();
  EXPECT_EQ(window_.velocity_windows().existing_dip_window(), dip);
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
}

TEST_F(VelocityWindowsInFrame, TheRulerGoesOnAfterTheWindowAndOffAgain) {
  EXPECT_EQ(window_.velocity_windows().ruler_velocity(true), "");
  while_modal(entry("v_r"), [this] {
    VelocityLineWindow* line = window_.velocity_windows().existing_velocity_line_window();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isModal());
    line->box(3)->setText("5");
    line->ok_button()->click();
  });
  EXPECT_EQ(display_state().Velocity_Ruler_On, 1);
  EXPECT_EQ(window_.velocity_windows().ruler_velocity(true), "872");
  EXPECT_EQ(window_.velocity_windows().ruler_velocity(false), "1183");
  window_.Toolbar1_ButtonClick("ruler");
  EXPECT_EQ(display_state().Velocity_Ruler_On, 0);
  EXPECT_EQ(window_.velocity_windows().existing_velocity_line_window(), nullptr);
  EXPECT_EQ(window_.velocity_windows().ruler_velocity(true), "");
}

TEST_F(VelocityWindowsInFrame, TheoreticalModelDrawsAndClearLeavesDromo) {
  ASSERT_TRUE(entry("theoric")->isEnabled());
  while_modal(entry("theoric"), [this] {
    TheoricWindow* model = window_.velocity_windows().existing_theoric_window();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->isModal());
    model->findChild<QPushButton*>("Command2")->click();
    display_state().Mode_Affichage = "Vitesse";
    model->findChild<QPushButton*>("Command3")->click();
    model->findChild<QPushButton*>("Command1")->click();
  });
  TheoricWindow* model = window_.velocity_windows().existing_theoric_window();
  ASSERT_TRUE(model->last_model());
  EXPECT_EQ(model->last_model()->intercepts[0], 10);
  EXPECT_FALSE(model->isVisible());
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
}

// The chart's press and release in mode "Vitesse2" fill the real window,
// whose save stores both sides of an end shot in the project file.
TEST_F(VelocityWindowsInFrame, ATwoPointLineOnTheChartIsSavedToTheFile) {
  entry("VelCalName")->trigger();
  SpeedF3Window* two_point = window_.velocity_windows().existing_speedf3_window();
  ASSERT_NE(two_point, nullptr);
  EXPECT_EQ(display_state().Mode_Affichage, "Vitesse2");
  two_point->shot_box()->setEditText(" 1");  // at 0
  two_point->layer_box()->setCurrentIndex(1);
  const double length = value_of(project_model().Line_Length);
  const double factor = display_state().Time_Factor;
  TravelTimePage& chart = window_.travel_time_page();
  chart.Dromo_MouseDown(Qt::LeftButton, 96 * 10 / length, 40 / factor);
  chart.Dromo_MouseUp(Qt::LeftButton, 96 * 110 / length, 90 / factor);
  EXPECT_EQ(two_point->velocity_box()->text(), "2000");
  EXPECT_EQ(two_point->intercept_box()->text(), "35.0");

  korvane::ScriptedDialogs dialogs;
  dialogs.expect_message("Data for Shot number  1", korvane::Answer::kYes,
                         korvane::Match::kContains);
  two_point->save_button()->click();
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(display_state().Mode_Affichage, "Vitesse2");
  ProjectModel saved;
  ASSERT_TRUE(Read_Project_File(saved, folder_ / "LINE1.KV5").has_value());
  EXPECT_EQ(saved.Velocity_A(1, 2), 2000);
  EXPECT_EQ(saved.Velocity_B(1, 2), 2000);
  EXPECT_EQ(value_of(saved.Intercept_B(1, 1)), 35.0);

  two_point->close();
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
}

// A release in mode "Vitesse" writes the receiver under the cursor into the
// box the window touched last.
TEST_F(VelocityWindowsInFrame, ChartReleasesFillTheApparentVelocityWindow) {
  window_.Toolbar1_ButtonClick("vitess1");
  SpeedFWindow* speed = window_.velocity_windows().existing_speedf_window();
  ASSERT_NE(speed, nullptr);
  EXPECT_TRUE(speed->isVisible());
  EXPECT_FALSE(speed->isModal());
  EXPECT_EQ(display_state().Mode_Affichage, "Vitesse");
  const int16_t receivers = project_model().Nb_Geophones;
  const double step = 96.0 / receivers;
  TravelTimePage& chart = window_.travel_time_page();
  interpretation_state().Speed_From_Active = 1;
  chart.Dromo_MouseDown(Qt::LeftButton, 5 * step, 50);
  chart.Dromo_MouseUp(Qt::LeftButton, 5 * step, 50);
  EXPECT_EQ(speed->first_receiver()->currentText(), " 5");
  interpretation_state().Speed_From_Active = 0;
  chart.Dromo_MouseDown(Qt::LeftButton, 9 * step, 50);
  chart.Dromo_MouseUp(Qt::LeftButton, 9 * step, 50);
  EXPECT_EQ(speed->last_receiver()->currentText(), " 9");
  entry("VelCalcul")->trigger();
  EXPECT_EQ(window_.velocity_windows().existing_speedf_window(), speed);
  EXPECT_EQ(speed->last_receiver()->currentText(), " 9") << "shown again without a second load";
  speed->quit_button()->click();
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
}

// Mode "Velocity": a press writes the receiver into the box that the
// window's last touched box chose; closing turns colouring by velocity on
// again and leaves "DROMO".
TEST_F(VelocityWindowsInFrame, TheTrueVelocityWindowTakesChartPresses) {
  settings().Color_By_Velocity = true;
  entry("Vel2name")->trigger();
  SpeedF2Window* true_velocity = window_.velocity_windows().existing_speedf2_window();
  ASSERT_NE(true_velocity, nullptr);
  EXPECT_EQ(display_state().Mode_Affichage, "Velocity");
  EXPECT_FALSE(settings().Color_By_Velocity);
  EXPECT_TRUE(entry("color_1")->isChecked());
  EXPECT_FALSE(entry("color_2")->isChecked());
  const double step = 96.0 / project_model().Nb_Geophones;
  interpretation_state().Pick_Target = "CD2A";
  window_.travel_time_page().Dromo_MouseDown(Qt::LeftButton, 7 * step, 50);
  EXPECT_EQ(true_velocity->last_receiver()->currentText(), " 7");
  true_velocity->close();
  EXPECT_TRUE(settings().Color_By_Velocity);
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
}

// Mode "quick": a limit picked up and dropped on the chart refits the real
// window's grid.
TEST_F(VelocityWindowsInFrame, QuickLimitsDroppedOnTheChartRefitTheGrid) {
  entry("QuickInterpretation")->trigger();
  QuickInterpretWindow* quick = window_.velocity_windows().existing_quick_window();
  ASSERT_NE(quick, nullptr);
  EXPECT_EQ(display_state().Mode_Affichage, "quick");
  quick->layer_box()->setCurrentIndex(1);  // two layers
  quick->Combo2_Click();
  const double limit = display_state().Quick_Markers[1][1];
  ASSERT_GT(limit, 0);
  TravelTimePage& chart = window_.travel_time_page();
  chart.Dromo_MouseDown(Qt::LeftButton, limit, 50);
  EXPECT_GE(display_state().Quick_Drag, 1);
  chart.Dromo_MouseUp(Qt::LeftButton, limit - 10, 50);
  EXPECT_EQ(display_state().Quick_Drag, 0);
  EXPECT_EQ(display_state().Quick_Markers[1][1], std::round(limit - 10));
  EXPECT_FALSE(korvane::grid_text(*quick->grid(), 1, 1).isEmpty() &&
               korvane::grid_text(*quick->grid(), 1, 3).isEmpty());
  // "Save Grid" shows the results window.
  ASSERT_TRUE(quick->save_grid_button()->isEnabled());
  quick->save_grid_button()->click();
  auto* results = window_.findChild<QWidget*>("resu");
  ASSERT_NE(results, nullptr);
  EXPECT_TRUE(results->isVisible());
  results->close();
  quick->close();
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
}

// What each way out of a window leaves of the chart's mode.
TEST_F(VelocityWindowsInFrame, TheModeEachExitLeaves) {
  struct Row {
    const char* what;
    const char* open;
    std::function<void()> leave;
    std::string mode;
  };
  const auto speed = [this] { return window_.velocity_windows().existing_speedf_window(); };
  const std::vector<Row> rows = {
      {"SpeedF Quit", "VelCalcul", [&] { speed()->quit_button()->click(); }, "DROMO"},
      {"SpeedF Refresh", "VelCalcul", [&] { speed()->refresh_button()->click(); }, "DROMO"},
      {"SpeedF close box", "VelCalcul", [&] { speed()->close(); }, "Vitesse"},
      {"SpeedF3 close", "VelCalName", [&] { window_.velocity_windows().existing_speedf3_window()->close(); },
       "DROMO"},
      {"SpeedF2 close", "Vel2name", [&] { window_.velocity_windows().existing_speedf2_window()->close(); }, "DROMO"},
      {"quick close", "QuickInterpretation", [&] { window_.velocity_windows().existing_quick_window()->close(); },
       "DROMO"},
      {"dip close", "dipc", [&] { window_.velocity_windows().existing_dip_window()->close(); }, "BUILD"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    display_state().Mode_Affichage = "BUILD";
    entry(row.open)->trigger();
    const std::string opened = display_state().Mode_Affichage;
    row.leave();
    EXPECT_EQ(display_state().Mode_Affichage, row.mode) << "opened in " << opened;
    if (speed() != nullptr) speed()->hide();
  }
}

// KORVANE_SCREENSHOTS=<folder> keeps a picture of each velocity
// window over the chart it drew on, as <object name>.png.
TEST_F(VelocityWindowsInFrame, Screenshots) {
  if (!korvane::test_support::screenshot_path("SpeedF.png")) GTEST_SKIP() << "set KORVANE_SCREENSHOTS to a folder";
  window_.resize(1280, 900);
  window_.show();
  QApplication::processEvents();
  const auto keep = [&](QWidget* shown) {
    QApplication::processEvents();
    QPixmap picture = window_.grab();
    QPainter painter(&picture);
    painter.drawPixmap(picture.width() - shown->width() - 20, 80, shown->grab());
    painter.end();
    picture.save(QString::fromStdString(
        korvane::test_support::screenshot_path(shown->objectName().toStdString() + ".png")->string()));
  };
  entry("VelCalcul")->trigger();
  SpeedFWindow* speed = window_.velocity_windows().existing_speedf_window();
  speed->shot_box()->setEditText(" 3");
  speed->first_receiver()->setEditText("1");
  speed->last_receiver()->setEditText("8");
  speed->compute_button()->click();
  keep(speed);
  speed->close();
  entry("VelCalName")->trigger();
  keep(window_.velocity_windows().existing_speedf3_window());
  window_.velocity_windows().existing_speedf3_window()->close();
  entry("Vel2name")->trigger();
  SpeedF2Window* true_velocity = window_.velocity_windows().existing_speedf2_window();
  true_velocity->first_receiver()->setEditText("4");
  true_velocity->last_receiver()->setEditText("20");
  true_velocity->compute_button()->click();
  keep(true_velocity);
  true_velocity->close();
  entry("QuickInterpretation")->trigger();
  QuickInterpretWindow* quick = window_.velocity_windows().existing_quick_window();
  quick->layer_box()->setCurrentIndex(1);
  quick->Combo2_Click();
  quick->Quick_Segment_Velocities();
  keep(quick);
  quick->close();
  entry("dipc")->trigger();
  keep(window_.velocity_windows().existing_dip_window());
  window_.velocity_windows().existing_dip_window()->close();
  while_modal(entry("theoric"), [&] {
    TheoricWindow* model = window_.velocity_windows().existing_theoric_window();
    model->findChild<QPushButton*>("Command2")->click();
    keep(model);
    model->findChild<QPushButton*>("Command1")->click();
  });
  while_modal(entry("v_r"), [&] {
    VelocityLineWindow* line = window_.velocity_windows().existing_velocity_line_window();
    line->box(3)->setText("5");
    keep(line);
    line->ok_button()->click();
  });
}

}  // namespace
}  // namespace kv16
