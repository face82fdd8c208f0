#include "kv16/depth/delay_time_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <cstdlib>
#include <memory>

#include "kv16/depth/depth_test_lines.h"
#include "kv16/project/program_state.h"
#include "platform/canvas_widget.h"
#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::Answer;
using korvane::ScriptedDialogs;
using namespace receiver_row;

const depth_test::Layers kTwoLayers{.v = {500, 2000}, .thickness = {10}};

class DelayWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ProjectModel& model = project_model();
    model =
        depth_test::make_layered_line(24, 5, 2.5, 120, {-30, 0, 30, 60, 90, 120, 150}, kTwoLayers);
    model.Project_File = (folder.path() / "120.KV5").string();
    model.Total_Time = depth_test::first_break(kTwoLayers, 120, 0);  // 98.73 ms
    display_state() = DisplayState{};
    display_state().Time_Factor = 1.5;
    settings().Color_By_Velocity = false;
    korvane::grid_set_size(grid, 26, 12);
  }

  DelayWindow& make_window() {
    DelayFrameHooks hooks;
    hooks.dromo = &chart.canvas();
    hooks.buildgrid = &grid;
    hooks.show_total_time = [this](const QString& text) { total_text = text; };
    hooks.write_project = [this] {
      ++writes;
      display_state().Mode_Affichage = "DROMO";
      return true;
    };
    hooks.open_abc_window = [this] { ++abc_openings; };
    hooks.check_one_colour = [this] { ++colour_checks; };
    window = std::make_unique<DelayWindow>(hooks);
    return *window;
  }

  template <typename T>
  T* child(const char* name) {
    return window->findChild<T*>(name);
  }

  int xor_entries() {
    int n = 0;
    for (const auto& p : chart.canvas().recorded()) n += p.draw_mode == korvane::DrawMode::kXorPen;
    return n;
  }

  korvane::test_support::TempFolder folder{"delay-window"};
  korvane::CanvasWidget chart{nullptr, QSize(800, 600)};
  QTableWidget grid;
  std::unique_ptr<DelayWindow> window;
  QString total_text;
  int writes = 0;
  int abc_openings = 0;
  int colour_checks = 0;
};

TEST_F(DelayWindowTest, LoadStartsFromTheProjectsTotalTime) {
  settings().Color_By_Velocity = true;
  DelayWindow& w = make_window();
  ASSERT_TRUE(w.Form_Load());
  EXPECT_EQ(display_state().Mode_Affichage, "DELAY");
  EXPECT_EQ(child<QLineEdit>("Text1")->text(), "2");
  EXPECT_EQ(child<QLineEdit>("Text2")->text(), " 6");
  EXPECT_EQ(child<QLineEdit>("Text3")->text(), "1");
  EXPECT_EQ(child<QLineEdit>("Text4")->text(), " 7");
  EXPECT_DOUBLE_EQ(w.total_time(), 98.72);  // 98.7298 cut to hundredths
  EXPECT_EQ(child<QScrollBar>("VScroll3")->value(), 137);
  EXPECT_EQ(child<QScrollBar>("VScroll1")->minimum(), -100);  // ranges set at creation
  EXPECT_EQ(child<QScrollBar>("VScroll1")->maximum(), 250);
  EXPECT_EQ(total_text, child<QLabel>("Picture1")->text());
  EXPECT_FALSE(child<QPushButton>("Command3")->isEnabled());
  // Colouring by velocity held off while the window is open.
  EXPECT_FALSE(settings().Color_By_Velocity);
  EXPECT_EQ(colour_checks, 1);
  w.close();
  EXPECT_TRUE(settings().Color_By_Velocity);
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
}

TEST_F(DelayWindowTest, TheLayerCheckAsksOnce) {
  ProjectModel& model = project_model();
  for (const int r : {1, 2, 5, 6, 9}) model.Receiver_Table(kV3, r) = 3000;  // three breaks
  ScriptedDialogs dialogs;
  dialogs.expect_message(
      " To compute ABC method all shot must have the same number of layers, Quit ?", Answer::kNo);
  EXPECT_TRUE(make_window().Form_Load());
  EXPECT_EQ(dialogs.pending(), 0u);

  dialogs.expect_message(
      " To compute ABC method all shot must have the same number of layers, Quit ?", Answer::kYes);
  EXPECT_FALSE(make_window().Form_Load());
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
}

TEST_F(DelayWindowTest, MovingCurvesStayOneOnTheExclusiveOrLayer) {
  DelayWindow& w = make_window();
  w.Form_Load();
  const int line = xor_entries();  // the total-time line
  child<QScrollBar>("VScroll1")->setValue(20);
  const int one_curve = xor_entries() - line;
  EXPECT_GT(one_curve, 0);
  child<QScrollBar>("VScroll1")->setValue(40);
  EXPECT_EQ(xor_entries() - line, one_curve);
  // Another moving shot and back: each time the one drawn before leaves
  // the layer.
  child<QLineEdit>("Text3")->setText("3");
  child<QScrollBar>("VScroll1")->setValue(0);
  child<QLineEdit>("Text3")->setText("1");
  child<QScrollBar>("VScroll1")->setValue(40);
  EXPECT_EQ(xor_entries() - line, one_curve);
  // A wrong shot number draws nothing.
  child<QLineEdit>("Text3")->setText("9");
  ScriptedDialogs dialogs;
  dialogs.expect_message("Impossible, wrong Shot number...", Answer::kOk);
  child<QScrollBar>("VScroll1")->setValue(48);
  EXPECT_EQ(xor_entries() - line, one_curve);
}

TEST_F(DelayWindowTest, ComputeSaveAndHandOverToTheAbcWindow) {
  DelayWindow& w = make_window();
  w.Form_Load();
  child<QScrollBar>("VScroll1")->setValue(40);  // 10 chart units, 15 ms
  child<QScrollBar>("VScroll2")->setValue(40);
  ScriptedDialogs dialogs;
  dialogs.expect_message(
      "Do you want to use the First Breaks of the End Shot instead of FB of "
      "the offset shot for the bedrock portion ?",
      Answer::kNo);
  dialogs.expect_message("Do you want to save the Delay times", Answer::kYes);
  dialogs.expect_message("Compute thickness below all reveivers", Answer::kYes);
  child<QPushButton>("Command2")->click();
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(abc_openings, 1);
  const ProjectModel& model = project_model();
  for (int r = 1; r <= 24; ++r) {
    EXPECT_NEAR(model.Receiver_Table(kDelayTime, r), 38.7, 0.11) << r;
    EXPECT_EQ(korvane::grid_text(grid, r, 10), "38.7") << r;  // column Nb_Shots + 3
  }
  EXPECT_DOUBLE_EQ(value_of(model.Total_Time), 98.72);  // not 0
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
}

TEST_F(DelayWindowTest, NoComputationWithoutATotalTime) {
  project_model().Total_Time = 0;
  project_model().Receiver_Table(kDelayTime, 3) = 12;
  DelayWindow& w = make_window();
  w.Form_Load();
  EXPECT_EQ(w.total_time(), 0);
  child<QScrollBar>("VScroll1")->setValue(40);
  ScriptedDialogs dialogs;
  dialogs.expect_message("Do you want to use the First Breaks", Answer::kNo,
                         korvane::Match::kContains);
  dialogs.expect_message("The total time is 0", Answer::kOk, korvane::Match::kContains);
  child<QPushButton>("Command2")->click();
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(project_model().Receiver_Table(kDelayTime, 3), 12);
  EXPECT_EQ(writes, 0);

  // Moving the line gives the total time, cut to hundredths.
  child<QScrollBar>("VScroll3")->setValue(137);
  EXPECT_DOUBLE_EQ(w.total_time(), 98.62);
  EXPECT_EQ(total_text, "98.62");
}

TEST_F(DelayWindowTest, Screenshot) {
  const auto chart_picture = korvane::test_support::screenshot_path("delay_chart.png");
  const auto window_picture = korvane::test_support::screenshot_path("delay_window.png");
  if (!chart_picture || !window_picture) GTEST_SKIP() << "KORVANE_SCREENSHOTS not set";
  DelayWindow& w = make_window();
  w.Form_Load();
  child<QScrollBar>("VScroll1")->setValue(40);
  child<QScrollBar>("VScroll2")->setValue(40);
  ScriptedDialogs dialogs;
  dialogs.expect_message("Do you want to use the First Breaks", Answer::kNo,
                         korvane::Match::kContains);
  dialogs.expect_message("Do you want to save the Delay times", Answer::kNo);
  w.Command2_Click();
  w.resize(560, 320);
  w.show();
  chart.show();
  EXPECT_TRUE(chart.grab().save(QString::fromStdString(chart_picture->string())));
  EXPECT_TRUE(w.grab().save(QString::fromStdString(window_picture->string())));
}

}  // namespace
}  // namespace kv16
