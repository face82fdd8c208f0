#include "kv16/depth/phantoming_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "kv16/project/program_state.h"
#include "kv16/traveltime/travel_time_chart.h"
#include "kv16/velocity/colour_hold.h"
#include "platform/canvas.h"
#include "platform/dialog_double.h"
#include "samples/sample_model.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::Answer;
using korvane::ScriptedDialogs;

// The sample line's geometry (receivers 2.5 to 117.5 m, shots at 0, 30, 60,
// 90 and 120 m) over 500 m/s on 2000 m/s at 10 m: intercept time 38.73 ms.
ProjectModel two_layer_line() {
  const samples::LineGeometry geometry = samples::sample_geometry();
  const samples::LayeredModel layers{.velocities = {500.0, 2000.0}, .thicknesses = {10.0}};
  ProjectModel model;
  model.Project_File = "/nowhere/LINE1.KV5";
  model.Nb_Shots = 5;
  model.Nb_Geophones = 24;
  Size_Project_Arrays(model);
  model.Line_Length = 120.0;
  for (int r = 1; r <= 24; ++r)
    model.Receiver_Table(receiver_row::kDistance, r) =
        static_cast<float>(geometry.geophones[static_cast<std::size_t>(r - 1)]);
  for (int s = 1; s <= 5; ++s) {
    const double at = geometry.shots[static_cast<std::size_t>(s - 1)];
    model.Shot_Position[static_cast<std::size_t>(s)] = at;
    for (int r = 1; r <= 24; ++r)
      model.Picks(s, r) = static_cast<float>(samples::first_arrival_ms(
          layers, geometry.geophones[static_cast<std::size_t>(r - 1)] - at));
  }
  return model;
}

class FantomWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    project_model() = two_layer_line();
    display_state() = {};
    display_state().Cursor_Time = 42;
    settings() = {};
    settings().Color_By_Velocity = true;
    settings().MultiScreen = false;
    interpretation_state().Color_Choice_Saved = false;
    Draw_Dromo_Scales(chart_, {}, project_model(), display_state(), settings());
    FantomHooks hooks;
    hooks.chart.dromo = &chart_;
    hooks.chart.check_one_colour = [this] { ++one_colour_checks_; };
    hooks.write_project = [this] {
      ++writes_;
      return true;
    };
    window_ = std::make_unique<FantomWindow>(std::move(hooks));
    window_->Form_Load(QRect(0, 0, 1200, 800));
    window_->show();
  }

  QComboBox* combo(const char* name) { return window_->findChild<QComboBox*>(name); }
  QRadioButton* option(const char* name) { return window_->findChild<QRadioButton*>(name); }
  void save() { window_->findChild<QPushButton*>("Command2")->click(); }

  // Chart heights of the circles of one colour, by chart x.
  std::map<double, double> circles(korvane::Colour colour) const {
    std::map<double, double> at;
    for (const korvane::Primitive& p : chart_.recorded())
      if (p.kind == korvane::PrimitiveKind::kCircle && p.colour == colour)
        at[p.points.at(0).x()] = p.points.at(0).y();
    return at;
  }

  korvane::ImageTarget image_{QSize(480, 500)};
  korvane::Canvas chart_{image_};
  int one_colour_checks_ = 0;
  int writes_ = 0;
  std::unique_ptr<FantomWindow> window_;
};

TEST_F(FantomWindowTest, OpensWithTheCursorTimeAndHoldsTheColouring) {
  EXPECT_EQ(window_->windowTitle(), "Shot Translation");
  EXPECT_EQ(window_->findChild<QLineEdit*>("Text3")->text(), " 42");
  EXPECT_EQ(option("Option2")->text(), " 24");
  EXPECT_EQ(combo("Combo2")->count(), 5);
  EXPECT_TRUE(window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(settings().Color_By_Velocity);
  EXPECT_EQ(one_colour_checks_, 1);
  window_->close();
  EXPECT_TRUE(settings().Color_By_Velocity);
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
  EXPECT_FALSE(window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(FantomWindowTest, ShiftedCurveLiesOnTheFixedBranchAndItsInterceptIsSaved) {
  combo("Combo2")->setEditText("4");
  combo("Combo3")->setEditText("2");
  QScrollBar* bar = window_->shift_bar();
  bar->setValue(10);  // a new pair: drawn once at no shift, the bar back to 0
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(display_state().Mode_Affichage, "Fantom");
  const korvane::Colour yellow = korvane::rgb(255, 255, 0);
  EXPECT_EQ(circles(yellow).size(), 24u);
  EXPECT_TRUE(option("Option2")->isChecked());
  EXPECT_EQ(display_state().Slope_Code, 24);

  const double factor = display_state().Time_Factor;
  bar->setValue(static_cast<int>(30 / factor * 10));  // 30 ms down
  const std::map<double, double> moved = circles(yellow);
  const std::map<double, double> fixed = circles(korvane::rgb(255, 0, 0));
  ASSERT_EQ(moved.size(), 24u);
  // Beyond shot 4 (90 m) the moved curve is shot 4's head wave, also where
  // shot 4's own first arrivals are still the direct wave; at the last
  // receiver both curves meet.
  const double x90 = 96 * 90.0 / 120;
  int compared = 0;
  for (const auto& [x, y] : moved) {
    if (x <= x90) continue;
    const double metres = x * 120 / 96;
    EXPECT_NEAR(y * factor, (metres - 90) / 2 + 38.7298, 0.01);
    ++compared;
  }
  EXPECT_EQ(compared, 6);
  EXPECT_NEAR(moved.rbegin()->second, fixed.at(moved.rbegin()->first), 1e-3);
  // The moving curve carried back to shot 4 gives its intercept time.
  const auto a = moved.upper_bound(x90);
  const auto b = std::next(a);
  const double at_shot =
      a->second + (x90 - a->first) * (b->second - a->second) / (b->first - a->first);
  EXPECT_NEAR(at_shot * factor, 38.73, 0.01);

  // The chart's "Fantom" press writes the time; Save stores it on side B.
  ASSERT_TRUE(window_->write_field("Text3", " 38.73"));
  combo("Combo1")->setEditText("1");
  ScriptedDialogs dialogs;
  dialogs.expect_message(
      "Data for Shot number  4\r\nIntercept number         1\r\nIntercept time (ms)     38.73\r\n"
      "Slope inclination from receiver  24\r\nOK to save Data ",
      Answer::kYes);
  save();
  EXPECT_EQ(project_model().Intercept_B(4, 1), 38.73);
  EXPECT_FALSE(project_model().Intercept_A(4, 1));
  EXPECT_EQ(writes_, 1);
  EXPECT_EQ(display_state().Slope_Code, 0);
  EXPECT_FALSE(option("Option2")->isChecked());
}

// Without a project every shot of the pair is wrong: one box per move.
TEST_F(FantomWindowTest, WithoutAProjectAMoveShowsOneBox) {
  window_->close();
  project_model() = {};
  window_->Form_Load(QRect(0, 0, 1200, 800));
  window_->show();
  korvane::ScriptedDialogs dialogs;
  dialogs.expect_message("Wrong shot Number", korvane::Answer::kOk);
  window_->shift_bar()->setValue(window_->shift_bar()->value() + 5);
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(FantomWindowTest, RefusedSavesWriteNothing) {
  ScriptedDialogs dialogs;
  option("Option1")->click();
  combo("Combo1")->setEditText("5");
  dialogs.expect_message("Intercept Time number missing...", Answer::kOk);
  save();
  combo("Combo1")->setEditText("2");
  combo("Combo2")->setEditText("0");
  dialogs.expect_message("Shot number missing...", Answer::kOk);
  save();
  EXPECT_EQ(writes_, 0);
  EXPECT_FALSE(project_model().Intercept_A(1, 2));
  // The bar's move corrects the shot with a message.
  dialogs.expect_message("Wrong shot Number", Answer::kOk);
  window_->shift_bar()->setValue(20);
  EXPECT_EQ(combo("Combo2")->currentText(), " 1");
}

TEST_F(FantomWindowTest, Screenshot) {
  if (!korvane::test_support::screenshot_path("fantom_window.png"))
    GTEST_SKIP() << "set KORVANE_SCREENSHOTS to a folder";
  combo("Combo2")->setEditText("4");
  combo("Combo3")->setEditText("2");
  window_->shift_bar()->setValue(10);
  window_->shift_bar()->setValue(300);
  QApplication::processEvents();
  const auto kept = [](const char* name) {
    return QString::fromStdString(korvane::test_support::screenshot_path(name)->string());
  };
  window_->grab().save(kept("fantom_window.png"));
  image_.end_painting();
  image_.composed().save(kept("fantom_chart.png"));
}

}  // namespace
}  // namespace kv16
