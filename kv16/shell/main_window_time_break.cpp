// The main window's side of the time-break correction window Erase_TT: the
// window is built once, with the chart, the pick grid and the main window's
// redraw, Save As and record display lent to it.

#include "kv16/autopick/time_break_window.h"
#include "kv16/record/record_page.h"
#include "kv16/shell/main_window.h"
#include "kv16/traveltime/pick_grid_page.h"
#include "kv16/traveltime/travel_time_page.h"
#include "platform/canvas_widget.h"

namespace kv16 {

EraseTTWindow* MainWindow::erase_tt_window() {
  if (Erase_TT_ == nullptr) {
    EraseTTHooks hooks;
    hooks.dromo = &travel_->chart();
    hooks.buildgrid = pick_grid_->grid();
    hooks.draw_travel_times = [this] { redraw_travel_time_views(); };
    hooks.save_project_as = [this] { return Save_Project_As(); };
    hooks.display_field_record = [this] { record_->Display_Field_Record(); };
    hooks.chart_changed = [this] { travel_->update_chart(); };
    Erase_TT_ = new EraseTTWindow(std::move(hooks), this);
  }
  return Erase_TT_;
}

void MainWindow::Show_Erase_TT() {
  EraseTTWindow* window = erase_tt_window();
  window->Form_Load();
  window->show();
  window->raise();
}

}  // namespace kv16
