// The main window's side of the interpretation windows: the depth
// computation window Fcalcul, built once on first use and opened from the
// Processing menu, the toolbar and the reminders after a project opens, and
// the chart's clients, through which a click on the travel-time chart fills
// the window that waits for it.
#include <QAction>
#include <QCheckBox>
#include <QTabWidget>

#include "kv16/depth/depth_windows.h"
#include "kv16/project/program_state.h"
#include "kv16/shell/main_window.h"
#include "kv16/traveltime/chart_clients.h"
#include "kv16/traveltime/travel_time_page.h"
#include "kv16/velocity/fcalcul_window.h"
#include "platform/window_helpers.h"

namespace kv16 {

namespace {

// The windows the chart writes into, as far as they exist: a window not
// built yet answers with the defaults.
class FrameChartClients final : public ChartClients {
 public:
  explicit FrameChartClients(MainWindow& frame) : frame_(frame) {}

  std::string ruler_velocity_left() override { return frame_.ruler_velocity(true); }
  std::string ruler_velocity_right() override { return frame_.ruler_velocity(false); }

  std::optional<double> quick_shot() override { return frame_.quick_value(true); }
  std::optional<double> quick_layer_count() override { return frame_.quick_value(false); }
  void set_quick_side(QuickSide side) override { frame_.set_quick_side(side); }
  void show_quick() override { frame_.show_velocity_window_quick(); }

  double depth_shot() override {
    FcalculWindow* window = frame_.existing_fcalcul_window();
    return window != nullptr ? window->depth_shot() : 0;
  }
  std::optional<int16_t> two_point_shot() override { return frame_.two_point_shot(); }
  void show_two_point_preview(const std::optional<std::string>& velocity,
                              const std::optional<std::string>& intercept) override {
    frame_.show_two_point_preview(velocity, intercept);
  }
  bool write_field(ChartWindow window, std::string_view control, std::string_view text) override {
    if (window == ChartWindow::kFantomF)
      return frame_.depth_windows().write_fantom_field(control, text);
    if (window != ChartWindow::kFcalcul) return frame_.write_velocity_window_field(window, control, text);
    FcalculWindow* depth = frame_.existing_fcalcul_window();
    return depth != nullptr &&
           depth->write_field(control,
                              QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
  bool show_window(ChartWindow window) override {
    if (window == ChartWindow::kFantomF) return frame_.depth_windows().show_fantom_window();
    if (window != ChartWindow::kFcalcul) return frame_.show_velocity_window(window);
    if (frame_.existing_fcalcul_window() == nullptr) return false;
    frame_.show_depth_computation(false, false);
    return true;
  }

 private:
  MainWindow& frame_;
};

bool any_pick(const ProjectModel& model) {
  for (int s = 1; s <= model.Picks.upper1(); ++s)
    for (int r = 1; r <= model.Picks.upper2(); ++r)
      if (model.Picks(s, r) != 0) return true;
  return false;
}

}  // namespace

void MainWindow::connect_chart_clients() {
  chart_clients_ = std::make_unique<FrameChartClients>(*this);
  travel_->set_chart_clients(chart_clients_.get());
  for (const char* name : {"IT_Compute"}) {
    if (QAction* item = action(name)) {
      item->setEnabled(true);
      connect(item, &QAction::triggered, this, &MainWindow::IT_Compute_Click);
    }
  }
  connect_velocity_windows();
}

void MainWindow::reload_if_no_picks() {
  const ProjectModel& model = project_model();
  if (!any_pick(model) && !model.Project_File.empty()) open_and_display_project(model.Project_File);
}

FcalculWindow* MainWindow::fcalcul_window() {
  if (Fcalcul_ == nullptr) {
    FcalculHooks hooks;
    hooks.write_project = [this] { return write_project(project_model().Project_File); };
    hooks.reload_if_no_picks = [this] { reload_if_no_picks(); };
    hooks.draw_travel_times = [this] { redraw_travel_time_views(); };
    Fcalcul_ = new FcalculWindow(std::move(hooks), this);
  }
  return Fcalcul_;
}

void MainWindow::show_depth_computation(bool modal, bool auto_save) {
  FcalculWindow* window = fcalcul_window();
  // Shown again while open: no second load.
  if (!window->isVisible()) window->Form_Load(frameGeometry());
  if (!modal) {
    window->show();
    window->raise();
    return;
  }
  if (auto_save) {
    window->auto_save()->setChecked(true);
    window->Check1_Click();
  }
  window->exec();
  if (auto_save) {
    window->auto_save()->setChecked(false);
    window->Check1_Click();
  }
}

void MainWindow::IT_Compute_Click() {
  {
    const korvane::WaitCursor hourglass;
    show_depth_computation(false, false);
  }
  travel_->set_chart_cursor(Qt::CrossCursor);
}

void MainWindow::toolbar_sum() {
  {
    const korvane::WaitCursor hourglass;
    SSTab1_->setCurrentIndex(0);
    show_depth_computation(false, false);
  }
  travel_->set_chart_cursor(Qt::CrossCursor);
}

}  // namespace kv16
