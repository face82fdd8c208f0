// The main window's side of the automatic picking: the button that opens and
// unloads the window Breakfind, its place on the tabs, the reference press on
// the record and what the window asks of the main window (the record on
// screen, the pick grid, the redraws, the save).

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>

#include "kv16/autopick/automatic_picking_window.h"
#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "kv16/record/record_page.h"
#include "kv16/record/ruler_window.h"
#include "kv16/shell/main_window.h"
#include "kv16/traveltime/pick_grid.h"
#include "kv16/traveltime/pick_grid_page.h"
#include "kv16/traveltime/travel_time_page.h"
#include "platform/canvas_widget.h"
#include "platform/dialogs.h"
#include "platform/window_helpers.h"
#include "shared/numbers.h"

#include <utility>

namespace kv16 {

using korvane::box_number;
using korvane::box_value;
using korvane::file_error_text;
using korvane::qs;

Breakfind* MainWindow::breakfind_window() {
  if (Breakfind_ != nullptr) return Breakfind_;
  BreakfindHooks hooks;
  hooks.record_traces = [this] {
    return RecordTraces{.first = record_->first_trace(), .last = record_->last_trace()};
  };
  hooks.record_label = [this] { return record_->record_label(); };
  hooks.reference_press = [this] { return record_->record_mouse().Drag_X1; };
  hooks.picks_changed = [this] {
    pick_grid_->fill(project_model());
    redraw_travel_time_views();
    record_->Display_Field_Record();
  };
  hooks.save_project = [this] {
    if (!session_.may_write(project_model())) {
      korvane::message_box("No files loaded", korvane::Buttons::kOk, korvane::Icon::kCritical);
      return false;
    }
    return write_project(project_model().Project_File);
  };
  hooks.unloaded = [this] { record_->set_breakfind_open(false); };
  hooks.surface_pressed = [this] { SSTab1_->setCurrentIndex(kFieldRecordTab); };
  Breakfind_ = new Breakfind(std::move(hooks), this);
  connect(record_, &RecordPage::breakfind_time_pressed, Breakfind_, &Breakfind::set_earliest_time);
  return Breakfind_;
}

void MainWindow::toggle_automatic_picking() {
  Breakfind* window = breakfind_window();
  if (window->isVisible()) {
    record_->set_breakfind_open(false);
    window->Form_Unload();
    return;
  }
  window->Form_Load();
  if (action("MultiScreen")->isChecked()) place_beside_record(*window);
  record_->set_breakfind_open(true);
  window->show();
}

void MainWindow::place_beside_record(QWidget& window) {
  // Right of the main window, centred on the record's height; where the
  // screen has no room there, against its right edge, over the record's last
  // traces and time scale rather than over half of the record.
  const QSize size = korvane::opening_frame_size(window);
  const QPoint record_middle = record_->picture_middle();
  korvane::place_window(
      &window,
      QRect(QPoint(frameGeometry().right() + 1, record_middle.y() - size.height() / 2), size));
}

void MainWindow::breakfind_tab_changed(int tab) {
  if (tab == kFieldRecordTab) {
    if (record_->breakfind_open()) breakfind_window()->show();
    return;
  }
  // Hidden, not unloaded: the boxes keep their values and Breakfind_Open
  // stays as it is.
  if (Breakfind_ != nullptr) Breakfind_->hide();
}

}  // namespace kv16
