// The main window's side of the interpretation windows: the chart's
// clients, through which a click on the travel-time chart fills the window
// that waits for it (VelocityWindows answers for the depth computation and
// velocity windows), and the depth computation entry.
#include <QAction>
#include <QTabWidget>

#include "kv16/depth/depth_windows.h"
#include "kv16/project/program_state.h"
#include "kv16/shell/main_window.h"
#include "kv16/traveltime/chart_clients.h"
#include "kv16/traveltime/travel_time_page.h"
#include "kv16/velocity/velocity_windows.h"

namespace kv16 {

namespace {

// The windows the chart writes into, as far as they exist: a window not
// built yet answers with the defaults.
class FrameChartClients final : public ChartClients {
 public:
  explicit FrameChartClients(MainWindow& frame) : frame_(frame) {}

  std::string ruler_velocity_left() override { return velocity().ruler_velocity(true); }
  std::string ruler_velocity_right() override { return velocity().ruler_velocity(false); }

  std::optional<double> quick_shot() override { return velocity().quick_value(true); }
  std::optional<double> quick_layer_count() override { return velocity().quick_value(false); }
  void set_quick_side(QuickSide side) override { velocity().set_quick_side(side); }
  void show_quick() override { velocity().show_quick(); }

  double depth_shot() override { return velocity().depth_shot(); }
  std::optional<int16_t> two_point_shot() override { return velocity().two_point_shot(); }
  void show_two_point_preview(const std::optional<std::string>& velocity_text,
                              const std::optional<std::string>& intercept) override {
    velocity().show_two_point_preview(velocity_text, intercept);
  }
  bool write_field(ChartWindow window, std::string_view control, std::string_view text) override {
    if (window == ChartWindow::kFantomF)
      return frame_.depth_windows().write_fantom_field(control, text);
    return velocity().write_field(window, control, text);
  }
  bool show_window(ChartWindow window) override {
    if (window == ChartWindow::kFantomF) return frame_.depth_windows().show_fantom_window();
    return velocity().show_window(window);
  }

 private:
  VelocityWindows& velocity() { return frame_.velocity_windows(); }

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
  velocity_windows_ = new VelocityWindows(velocity_window_hooks(), fcalcul_hooks(), *this);
  chart_clients_ = std::make_unique<FrameChartClients>(*this);
  travel_->set_chart_clients(chart_clients_.get());
  for (const char* name : {"IT_Compute"}) {
    if (QAction* item = action(name)) {
      item->setEnabled(true);
      connect(item, &QAction::triggered, velocity_windows_, &VelocityWindows::IT_Compute_Click);
    }
  }
  connect_velocity_windows();
}

void MainWindow::reload_if_no_picks() {
  const ProjectModel& model = project_model();
  if (!any_pick(model) && !model.Project_File.empty()) open_and_display_project(model.Project_File);
}

void MainWindow::toolbar_sum() { velocity_windows_->toolbar_sum(); }

}  // namespace kv16
