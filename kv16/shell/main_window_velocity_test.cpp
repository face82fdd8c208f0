// The depth computation window in the frame: its openers and the road of a
// value from the travel-time chart into the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <filesystem>

#include "kv16/depth/phantoming_window.h"
#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/shell/main_window.h"
#include "kv16/shell/sample_line_frame_test_support.h"
#include "kv16/traveltime/chart_cursor.h"
#include "kv16/traveltime/travel_time_page.h"
#include "kv16/velocity/depth_computation_window.h"
#include "kv16/velocity/velocity_windows.h"
#include "platform/dialog_double.h"
#include "shared/folders.h"
#include "shared/numbers.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using shell_testing::SampleLineInFrame;

class DepthWindowInFrame : public SampleLineInFrame {
 protected:
  FcalculWindow* depth() { return window_.findChild<FcalculWindow*>("Fcalcul"); }
  QLineEdit* text(const char* name) { return depth()->field(name); }
  void click(const char* name) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(text(name), &press);
  }
};

TEST_F(DepthWindowInFrame, MenuAndToolbarOpenItOnceAndModeless) {
  QAction* entry = window_.findChild<QAction*>("IT_Compute");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isEnabled());
  EXPECT_EQ(depth(), nullptr) << "built on first use";
  entry->trigger();
  ASSERT_NE(depth(), nullptr);
  EXPECT_TRUE(depth()->isVisible());
  EXPECT_FALSE(depth()->isModal());
  EXPECT_EQ(display_state().Mode_Affichage, "Calcul");
  depth()->close();
  EXPECT_EQ(display_state().Mode_Affichage, "");
  window_.Toolbar1_ButtonClick("sum");
  EXPECT_TRUE(depth()->isVisible());
  EXPECT_EQ(window_.findChildren<FcalculWindow*>().size(), 1);
}

TEST_F(DepthWindowInFrame, InterceptTakenOnTheChartGivesTheDepthOfTheSampleLine) {
  window_.velocity_windows().IT_Compute_Click();
  const ProjectModel& model = project_model();
  ASSERT_GE(model.Nb_Shots, 2);
  const double position = value_of(model.Shot_Position[2]);
  ASSERT_GT(position, 0);
  depth()->shot_scroll()->setValue(2);
  EXPECT_EQ(text("Text52")->text(), "2");
  for (const char* name : {"Text2", "Text7"}) text(name)->setText("500");
  for (const char* name : {"Text3", "Text8"}) text(name)->setText("2000");

  click("Text31");
  EXPECT_EQ(interpretation_state().Pick_Target, "IT1A");
  const double x = position * 96 / value_of(model.Line_Length);
  const double y = 31.5 / Mouse_Time_Factor_Of(model);
  window_.travel_time_page().Dromo_MouseDown(Qt::LeftButton, x, y);
  EXPECT_EQ(text("Text31")->text(), " 31");

  depth()->findChild<QPushButton*>("Command1")->click();
  const double z1 = korvane::leading_number(text("Text27")->text().toStdString());
  EXPECT_NEAR(z1, 8, 0.16);
}

// The whole road with the segment fit behind the chart: the two velocities
// dragged along the end shot's curve (between whole-ms points, as the
// cursor gives them), the intercept time from the second line, then the
// depth by intercept times.
TEST_F(DepthWindowInFrame, VelocitiesDrawnOnTheChartGiveTheDepthOfTheSampleLine) {
  window_.velocity_windows().IT_Compute_Click();
  const ProjectModel& model = project_model();
  depth()->shot_scroll()->setValue(2);
  depth()->shot_scroll()->setValue(1);  // shown afresh: shot 1, at the line's start
  ASSERT_EQ(text("Text52")->text(), "1");
  ASSERT_EQ(value_of(model.Shot_Position[1]), 0);
  TravelTimePage& chart = window_.travel_time_page();
  const double length = value_of(model.Line_Length);
  const double factor = Mouse_Time_Factor_Of(model);
  const auto draw = [&](const char* field, double d1, double t1, double d2, double t2) {
    click(field);
    const double x1 = d1 * 96 / length, y1 = t1 / factor;
    const double x2 = d2 * 96 / length, y2 = t2 / factor;
    chart.Dromo_MouseMove(x1, y1);
    chart.Dromo_MouseDown(Qt::LeftButton, x1, y1);
    chart.Dromo_MouseMove(x2, y2);
    chart.Dromo_MouseUp(Qt::LeftButton, x2, y2);
  };
  draw("Text2", 2.5, 5, 17.5, 35);      // V1A: the direct wave
  draw("Text3", 38.03, 50, 98.03, 80);  // V2A: the head wave
  EXPECT_EQ(korvane::leading_number(text("Text2")->text().toStdString()), 500);
  EXPECT_NEAR(korvane::leading_number(text("Text3")->text().toStdString()), 2000, 1);
  EXPECT_FALSE(text("Text31")->text().trimmed().isEmpty()) << "IT1A from the fitted line";

  depth()->findChild<QPushButton*>("Command1")->click();
  const double z1 = korvane::leading_number(text("Text27")->text().toStdString());
  EXPECT_NEAR(z1, 8, 0.16);
}

TEST_F(DepthWindowInFrame, PhantomEntryOpensTheWindowThatTheChartFills) {
  settings().Color_By_Velocity = true;
  QAction* entry = window_.findChild<QAction*>("PhantomName");
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  auto* phantom = window_.findChild<FantomWindow*>("FantomF");
  ASSERT_NE(phantom, nullptr);
  EXPECT_TRUE(phantom->isVisible());
  EXPECT_EQ(display_state().Mode_Affichage, "Fantom");
  EXPECT_TRUE(window_.findChild<QAction*>("color_1")->isChecked());
  EXPECT_FALSE(settings().Color_By_Velocity);
  const double y = 38.73 / Mouse_Time_Factor_Of(project_model());
  window_.travel_time_page().Dromo_MouseDown(Qt::LeftButton, 48, y);
  EXPECT_EQ(phantom->findChild<QLineEdit*>("Text3")->text(), " 38.73");
  phantom->close();
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
  EXPECT_TRUE(settings().Color_By_Velocity);
  // Closed, the chart leaves it alone.
  display_state().Mode_Affichage = "Fantom";
  window_.travel_time_page().Dromo_MouseDown(Qt::LeftButton, 48,
                                             10 / Mouse_Time_Factor_Of(project_model()));
  EXPECT_EQ(phantom->findChild<QLineEdit*>("Text3")->text(), " 38.73");
}

TEST_F(DepthWindowInFrame, GrmEntryOpensTheAnalysisThenTheDepthWindow) {
  ProjectModel& model = project_model();
  model.Total_Time = 80.0;
  for (int r = 1; r <= model.Nb_Geophones; ++r) {
    model.GRM_Table(grm_row::kTay, r) = 20.0 + r;
    model.GRM_Table(grm_row::kTbx, r) = 60.0 - r;
  }
  std::vector<QString> opened;
  // Each modal window, once shown: the analysis asks for the depth
  // computation, the depth window is closed.
  int tries = 0;
  std::function<void()> answer = [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
      if (++tries < 100) QTimer::singleShot(10, answer);
      return;
    }
    opened.push_back(modal->objectName());
    if (modal->objectName() == "GRM") {
      modal->findChild<QRadioButton*>("Option3")->click();
      modal->findChild<QPushButton*>("Command1")->click();
      QTimer::singleShot(10, answer);
    } else {
      modal->close();
    }
  };
  QTimer::singleShot(10, answer);
  korvane::ScriptedDialogs dialogs;  // no box is expected
  window_.findChild<QAction*>("GRM_mnu")->trigger();
  // Let a timer still pending find no window.
  while (tries < 100 && opened.size() < 2) QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(opened, (std::vector<QString>{"GRM", "GRM_depth"}));
}

}  // namespace
}  // namespace kv16
