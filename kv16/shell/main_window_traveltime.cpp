// kv16's main window: the second travel-time window of the toolbar's
// "Double" button.
#include <QTabWidget>

#include "kv16/project/program_state.h"
#include "kv16/shell/main_window.h"
#include "kv16/traveltime/travel_time_2_window.h"
#include "kv16/traveltime/travel_time_page.h"

namespace kv16 {

namespace {
constexpr int kFieldRecordTab = 2;
}  // namespace

TravelTime2Window* MainWindow::travel_time_2_window() {
  if (Travel_Time_2_ == nullptr) {
    Travel_Time_2_ = new TravelTime2Window(this);
    connect(travel_, &TravelTimePage::chart_drawn, Travel_Time_2_, [this] {
      if (display_state().Travel_Time_2_Open == 1) Travel_Time_2_->Draw_Dromo2();
    });
  }
  return Travel_Time_2_;
}

void MainWindow::toggle_travel_time_2() {
  DisplayState& display = display_state();
  if (display.Travel_Time_2_Open == 1) {
    if (Travel_Time_2_ != nullptr) Travel_Time_2_->close();
    display.Travel_Time_2_Open = 0;
    return;
  }
  display.Travel_Time_2_Open = 1;
  TravelTime2Window* window = travel_time_2_window();
  SSTab1_->setCurrentIndex(kFieldRecordTab);
  window->show();
  window->Draw_Dromo2();
}

void MainWindow::travel_time_2_tab_changed(int tab) {
  if (Travel_Time_2_ == nullptr) return;
  // Hidden, not closed, off the record's tab.
  if (tab != kFieldRecordTab) {
    Travel_Time_2_->hide();
  } else if (display_state().Travel_Time_2_Open == 1) {
    Travel_Time_2_->show();
  }
}

}  // namespace kv16
