#include "kv16/depth/grm_window.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>

#include "kv16/velocity/colour_hold.h"
#include "kv16/depth/grm_depth_window.h"
#include "kv16/depth/grm_test_line.h"
#include "kv16/project/program_state.h"
#include "kv16/traveltime/travel_time_chart.h"
#include "platform/canvas.h"
#include "platform/dialog_double.h"
#include "platform/print_output.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::Answer;
using korvane::ScriptedDialogs;

class GrmWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    project_model() = test_lines::grm_line();
    display_state() = {};
    interpretation_state() = {};
    settings() = {};
    settings().Color_By_Velocity = true;
    interpretation_state().Color_Choice_Saved = false;
    DepthChartHooks hooks;
    hooks.dromo = &chart_;
    hooks.draw_scales = [this] {
      Draw_Dromo_Scales(chart_, {}, project_model(), display_state(), settings());
      if (time_factor_) display_state().Time_Factor = *time_factor_;
    };
    hooks.check_one_colour = [this] { ++one_colour_checks_; };
    window_ = std::make_unique<GrmWindow>(std::move(hooks));
  }

  template <typename T>
  T* find(const char* name) {
    return window_->findChild<T*>(name);
  }
  void click(const char* name) { find<QPushButton>(name)->click(); }
  int circles_of(korvane::Colour colour) const {
    const auto& shapes = chart_.recorded();
    return static_cast<int>(std::count_if(shapes.begin(), shapes.end(), [colour](const auto& p) {
      return p.kind == korvane::PrimitiveKind::kCircle && p.colour == colour;
    }));
  }

  korvane::ImageTarget image_{QSize(480, 500)};
  korvane::Canvas chart_{image_};
  std::optional<double> time_factor_;
  int one_colour_checks_ = 0;
  std::unique_ptr<GrmWindow> window_;
};

TEST_F(GrmWindowTest, RefusesWithoutOffsetShotTimes) {
  for (int r = 1; r <= 24; ++r) {
    project_model().GRM_Table(grm_row::kTay, r).reset();
    project_model().GRM_Table(grm_row::kTbx, r).reset();
  }
  ScriptedDialogs dialogs;
  dialogs.expect_message("First, you must determine Delay Times", Answer::kOk);
  EXPECT_FALSE(window_->Form_Load());
  // The hold taken at the load is given back by its unload.
  EXPECT_TRUE(settings().Color_By_Velocity);
  EXPECT_FALSE(interpretation_state().Color_Choice_Saved);
}

TEST_F(GrmWindowTest, DrawsTheCurvesAndCorrectsTheRange) {
  ASSERT_TRUE(window_->Form_Load());
  EXPECT_EQ(window_->windowTitle(), "GRMethod");
  EXPECT_FALSE(settings().Color_By_Velocity);
  EXPECT_EQ(one_colour_checks_, 1);
  EXPECT_EQ(find<QLineEdit>("Text2")->text(), "12");
  EXPECT_FALSE(find<QPushButton>("Command2")->isEnabled());
  find<QLineEdit>("Text1")->setText("3");
  EXPECT_EQ(find<QLineEdit>("Text1")->text(), "4");
  find<QLineEdit>("Text1")->setText("2");
  find<QLineEdit>("Text2")->setText("20");

  ScriptedDialogs dialogs;
  dialogs.expect_message("XY Maximum  12 Receivers...", Answer::kOk);
  click("Command1");
  EXPECT_EQ(display_state().Mode_Affichage, "GRMV");
  EXPECT_EQ(find<QLineEdit>("Text2")->text(), " 12");
  EXPECT_TRUE(find<QPushButton>("Command2")->isEnabled());
  // XY 2: 22 points and its legend; XY 12: 12 points.
  EXPECT_EQ(circles_of(korvane::rgb(255, 0, 0)), 22);
  EXPECT_EQ(circles_of(korvane::rgb(128, 64, 0)), 12);

  find<QRadioButton>("Option2")->click();
  click("Command1");
  EXPECT_EQ(display_state().Mode_Affichage, "GRM");
  EXPECT_NEAR(interpretation_state().Velocity_Result, 3000, 1);
  // The time-depth points lie flat at 10.25 ms (chart units of 0.5 ms)
  // plus the lift of 3 a curve.
  for (const korvane::Primitive& p : chart_.recorded()) {
    if (p.kind == korvane::PrimitiveKind::kCircle && p.colour == korvane::rgb(255, 0, 0)) {
      EXPECT_NEAR(p.points.at(0).y(), 10.246 / display_state().Time_Factor + 3, 0.05);
    }
  }
  click("Command4");
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
  EXPECT_TRUE(settings().Color_By_Velocity);
  EXPECT_TRUE(window_->isHidden());
}

TEST_F(GrmWindowTest, ATimeFactorOfZeroIsAGrmError) {
  time_factor_ = 0;
  ASSERT_TRUE(window_->Form_Load());
  ScriptedDialogs dialogs;
  dialogs.expect_message("GRM error", Answer::kOk);
  click("Command1");
  EXPECT_EQ(circles_of(korvane::rgb(255, 0, 0)), 0);
}

TEST_F(GrmWindowTest, PrintsOnePageAndKeepsTheChartFrameOnly) {
  if (korvane::printer_installed()) GTEST_SKIP() << "a printer is installed; no PDF is asked";
  korvane::test_support::TempFolder folder;
  const QString pdf = QString::fromStdString((folder.path() / "grm.pdf").string());
  ASSERT_TRUE(window_->Form_Load());
  click("Command1");
  ScriptedDialogs dialogs;
  dialogs.expect_save_file(pdf);
  click("Command2");
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 1);
  // The printed curves left the chart.
  EXPECT_EQ(circles_of(korvane::rgb(255, 0, 0)), 0);
}

TEST_F(GrmWindowTest, DepthComputationClosesTheWindow) {
  ASSERT_TRUE(window_->Form_Load());
  window_->show();
  find<QRadioButton>("Option3")->click();
  click("Command1");
  EXPECT_TRUE(window_->depth_requested());
  EXPECT_TRUE(window_->isHidden());
  EXPECT_TRUE(settings().Color_By_Velocity);
  // Print does nothing with this choice.
  click("Command2");
}

}  // namespace
}  // namespace kv16

namespace kv16 {
namespace {

// KORVANE_SCREENSHOTS=<folder> keeps pictures of the three windows and of
// the chart they drew on the three-layer line (grm_analysis.png,
// grm_chart.png, grm_depth.png) and of the phantoming window
// (fantom_window.png is written by its own test file's fixture).
TEST_F(GrmWindowTest, Screenshots) {
  if (!korvane::test_support::screenshot_path("grm_analysis.png"))
    GTEST_SKIP() << "set KORVANE_SCREENSHOTS to a folder";
  ASSERT_TRUE(window_->Form_Load());
  window_->show();
  find<QRadioButton>("Option2")->click();
  click("Command1");
  QApplication::processEvents();
  const auto kept = [](const char* name) {
    return QString::fromStdString(korvane::test_support::screenshot_path(name)->string());
  };
  window_->grab().save(kept("grm_analysis.png"));
  image_.end_painting();
  image_.composed().save(kept("grm_chart.png"));
  find<QRadioButton>("Option1")->click();
  click("Command1");
  image_.end_painting();
  image_.composed().save(kept("grm_velocity_chart.png"));

  GrmDepthWindow depth({});
  depth.show();
  depth.Form_Load();
  depth.findChild<QPushButton*>("Command2")->click();
  QApplication::processEvents();
  depth.grab().save(kept("grm_depth.png"));
}

}  // namespace
}  // namespace kv16
