// kv16's main window: the commands of the travel-time view in the "Screen
// Display" and Utility menus. The page does the drawing; the frame switches
// tabs, keeps the settings and hands the time shift to the record page.
#include <QAction>
#include <QTabWidget>

#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "kv16/record/record_page.h"
#include "kv16/shell/main_window.h"
#include "kv16/traveltime/chart_scales.h"
#include "kv16/traveltime/travel_time_page.h"
#include "kv16/traveltime/view_commands.h"
#include "platform/box_text.h"
#include "platform/dialogs.h"

namespace kv16 {

namespace {

void reset_mode() {
  DisplayState& display = display_state();
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
}

}  // namespace

void MainWindow::color_1_Click() {
  settings().Color_By_Velocity = false;
  action("color_1")->setChecked(true);
  action("color_2")->setChecked(false);
  reset_mode();
  redraw_travel_time_views();
}

void MainWindow::MultiScreen_Click() {
  settings().MultiScreen = action("MultiScreen")->isChecked();
}

void MainWindow::TShift_Click() {
  const std::optional<QString> answer =
      korvane::input_box("Time shift in ms for picking FBP Minus=Up", app_title(), "0");
  const TimeShiftChoice choice =
      Time_Shift_Of(answer ? std::optional<std::string>(answer->toStdString()) : std::nullopt);
  record_->record_mouse().Pick_Time_Shift = choice.shift_ms;
  action("TShift")->setText(korvane::qs(choice.caption));
}

void MainWindow::Zerop_Click() {
  display_state().Zero_On_Top = action("Zerop")->isChecked();
  redraw_travel_time_views();
}

void MainWindow::TT_Mnu_Click() {
  SSTab1_->setCurrentIndex(0);
  redraw_travel_time_views();
  reset_mode();
}

void MainWindow::TT_IT_MN_Click() {
  TT_Mnu_Click();
  display_state().Time_Factor = Time_Scale_Factor(project_model()).time_factor;
  travel_->Draw_Delays();
}

void MainWindow::Clear_M_Click() {
  travel_->Clear_Screen();
}

void MainWindow::Copy_M_Click() {
  travel_->Save_Screen_As_Bmp();
}

}  // namespace kv16
