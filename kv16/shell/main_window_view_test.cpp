// The main window's "Screen Display" menu and the travel-time entries of
// the Utility menu.

#include <gtest/gtest.h>

#include <QAction>
#include <QTabWidget>

#include <memory>
#include <string>
#include <vector>

#include "kv16/project/program_state.h"
#include "kv16/record/record_page.h"
#include "kv16/shell/main_window.h"
#include "kv16/traveltime/travel_time_page.h"
#include "platform/canvas.h"
#include "platform/dialog_double.h"

namespace kv16 {
namespace {

using korvane::Answer;
using korvane::ScriptedDialogs;

class ViewMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    project_model() = {};
    display_state() = {};
    su_context() = {};
    settings() = {};
    window_ = std::make_unique<MainWindow>();
    window_->resize(1280, 900);
    ProjectModel& model = project_model();
    model.Project_File = "/nowhere/LINE.KV5";
    model.Nb_Shots = 2;
    model.Nb_Geophones = 4;
    model.Line_Length = 30;
    Size_Project_Arrays(model);
    for (int r = 1; r <= 4; ++r) {
      model.Receiver_Table(receiver_row::kDistance, r) = static_cast<float>((r - 1) * 10);
      for (int s = 1; s <= 2; ++s) model.Picks(s, r) = static_cast<float>(10 * r);
    }
    model.Shot_Position[2] = 30;
  }
  void TearDown() override {
    window_.reset();
    project_model() = {};
    display_state() = {};
    settings() = {};
  }

  QAction* entry(const char* name) { return window_->findChild<QAction*>(name); }
  QTabWidget* tabs() { return window_->findChild<QTabWidget*>("SSTab1"); }

  std::unique_ptr<MainWindow> window_;
};

// Where they nest: ToolbarTest.MenusNestWithTheirShortcuts.
TEST_F(ViewMenuTest, EntriesHaveTheirCaptionsAndWaitForTheirWindows) {
  const struct {
    const char* entry;
    const char* caption;
    bool enabled;
  } rows[] = {
      {"MultiScreen", "Multi screen", true},
      {"TShift", "Time Shift", true},
      {"Zerop", "Zero time on top", true},
      {"S2", "Depth with Intercept time", true},
      {"S3", "Depth + ABC", true},
      {"S4", "Depth + GRM", true},
      {"S5", "Depth + ABC + GRM", true},
      {"TT_Mnu", "Travel time", true},
      {"TT_IT_MN", "Travel time and Delay", true},
      {"theoric", "Superpose a computed curve", true},
      {"color_1", "one color/ trace", true},
      {"color_2", "color / velocity", true},
      {"Copy_M", "Save screen as BMP", true},
      {"Clear_M", "Clear Screen", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.entry);
    QAction* item = entry(row.entry);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), row.caption);
    EXPECT_EQ(item->isEnabled(), row.enabled);
  }
}

// The section modes are crossed against the menu's order.
TEST_F(ViewMenuTest, DepthSectionEntriesSetTheirModes) {
  ScriptedDialogs dialogs;  // every box would be a failure
  for (int s = 1; s <= 2; ++s) project_model().Shot_Elevation[s] = 100;
  const std::pair<const char*, const char*> rows[] = {
      {"S2", "Profil"}, {"S3", "Profil2"}, {"S4", "Profil4"}, {"S5", "Profil3"}};
  for (const auto& [name, mode] : rows) {
    SCOPED_TRACE(name);
    display_state().Mode_Affichage = "DROMO";
    entry(name)->trigger();
    EXPECT_EQ(display_state().Mode_Affichage, mode);
  }
}

TEST_F(ViewMenuTest, CheckMarksKeepTheirSettingsAndRedraw) {
  entry("MultiScreen")->setChecked(true);
  entry("MultiScreen")->trigger();
  EXPECT_FALSE(entry("MultiScreen")->isChecked());
  EXPECT_FALSE(settings().MultiScreen) << "written to the settings file at shut-down";
  entry("MultiScreen")->trigger();
  EXPECT_TRUE(settings().MultiScreen);

  settings().Color_By_Velocity = true;
  entry("color_1")->setChecked(false);
  entry("color_2")->setChecked(true);
  display_state().Mode_Affichage = "Vitesse";
  entry("color_1")->trigger();
  EXPECT_FALSE(settings().Color_By_Velocity);
  EXPECT_TRUE(entry("color_1")->isChecked());
  EXPECT_FALSE(entry("color_2")->isChecked());
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
  EXPECT_EQ(display_state().Dromo_State, 1) << "drawn again";

  entry("Zerop")->trigger();
  EXPECT_TRUE(display_state().Zero_On_Top);
  entry("Zerop")->trigger();
  EXPECT_FALSE(display_state().Zero_On_Top);
}

TEST_F(ViewMenuTest, TimeShiftGoesToTheRecordPicking) {
  const struct {
    std::optional<QString> answer;
    double shift;
    QString caption;
  } rows[] = {
      {"-2.5", -2.5, "Time shift = -2.5 ms"},
      {"abc", 0, "Time shift = abc ms"},
      {std::nullopt, 0, "Time shift =  ms"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.caption.toStdString());
    window_->record_page().record_mouse().Pick_Time_Shift = 99;
    ScriptedDialogs dialogs;
    dialogs.expect_input("Time shift in ms for picking FBP Minus=Up", row.answer);
    entry("TShift")->trigger();
    EXPECT_EQ(dialogs.shown().at(0).default_text, "0");
    EXPECT_EQ(window_->record_page().record_mouse().Pick_Time_Shift, row.shift);
    EXPECT_EQ(entry("TShift")->text(), row.caption);
  }
}

TEST_F(ViewMenuTest, TravelTimeAndDelayRedrawsThenMarksTheDelays) {
  tabs()->setCurrentIndex(2);
  display_state().Mode_Affichage = "Fantom";
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("No delay available !!!", Answer::kOk);
    entry("TT_IT_MN")->trigger();
  }
  EXPECT_EQ(tabs()->currentIndex(), 0);
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
  EXPECT_EQ(display_state().Dromo_State, 1);

  project_model().Receiver_Table(receiver_row::kDelayTime, 2) = 7;
  ScriptedDialogs dialogs;  // no box
  entry("TT_IT_MN")->trigger();
  int circles = 0;
  for (const korvane::Primitive& p : window_->travel_time_page().chart().recorded()) {
    if (p.kind == korvane::PrimitiveKind::kCircle && p.colour == 0xFF00FF) ++circles;
  }
  EXPECT_EQ(circles, 1);

  entry("Clear_M")->trigger();
  EXPECT_EQ(display_state().Dromo_State, 0);
}

}  // namespace
}  // namespace kv16
