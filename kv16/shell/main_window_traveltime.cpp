// kv16's main window: the second travel-time window of the toolbar's
// "Double" button, and the segment fit handed to the travel-time page.
#include <QTabWidget>

#include "kv16/project/program_state.h"
#include "kv16/record/ruler_window.h"
#include "kv16/shell/main_window.h"
#include "kv16/traveltime/chart_ops_player.h"
#include "kv16/traveltime/second_travel_time_window.h"
#include "kv16/traveltime/travel_time_chart.h"
#include "kv16/traveltime/travel_time_page.h"
#include "kv16/velocity/segment_fit.h"
#include "platform/dialogs.h"

namespace kv16 {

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

std::optional<double> MainWindow::fit_chart_segment(int16_t shot, int16_t& first,
                                                    int16_t& last) {
  ProjectModel& model = project_model();
  DisplayState& display = display_state();
  InterpretationState& interpretation = interpretation_state();
  SegmentFitView view = Segment_Fit_View_Of(display, settings());
  const SegmentFitResult fit =
      Fit_Segment_Velocity(model, shot, first, last, interpretation.Pick_Target, view);
  first = fit.first;
  last = fit.last;
  display.Time_Factor = view.time_factor;
  display.Hold_Curve_Color = view.curve.hold_curve_color;
  display.Last_Labelled_Shot = view.curve.last_labelled_shot;
  if (fit.scales_first) Draw_Dromo_Scales(travel_->chart(), {}, model, display, settings());
  if (!fit.ops.empty()) {
    play_chart_ops(travel_->chart(), fit.ops);
    travel_->update_chart();
  }
  interpretation.Intercept_Time = fit.intercept_time;
  if (fit.correlation) interpretation.Correlation = *fit.correlation;
  if (fit.velocity) interpretation.Velocity_Result = *fit.velocity;
  if (fit.message) {
    korvane::message_box(QString::fromStdString(fit.message->text), korvane::Buttons::kOk,
                         fit.message->icon == MessageIcon::kError ? korvane::Icon::kCritical
                                                                  : korvane::Icon::kNone,
                         fit.message->titled ? QString::fromUtf8(kApp_Title.data(),
                                                                 static_cast<int>(kApp_Title.size()))
                                             : QString());
  }
  return fit.velocity;
}

}  // namespace kv16
