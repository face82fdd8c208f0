// The main window's side of the velocity windows and the depth computation
// window: VelocityWindows builds and opens them; the frame connects their
// menu entries and toolbar buttons to it and lends it the project write and
// the travel-time chart through the hooks.
#include <QAction>
#include <QTabWidget>
#include <QToolBar>

#include "kv16/project/program_state.h"
#include "kv16/shell/main_window.h"
#include "kv16/traveltime/chart_ops_player.h"
#include "kv16/traveltime/travel_time_chart.h"
#include "kv16/traveltime/travel_time_page.h"
#include "kv16/velocity/velocity_windows.h"

namespace kv16 {

namespace {

struct Opener {
  const char* action;
  void (VelocityWindows::*slot)();
};

}  // namespace

void MainWindow::connect_velocity_windows() {
  const Opener openers[] = {
      {"dipc", &VelocityWindows::dipc_Click},
      {"v_r", &VelocityWindows::Velocity_Ruler},
      {"theoric", &VelocityWindows::theoric_Click},
      {"VelCalName", &VelocityWindows::VelCalName_Click},
      {"VelCalcul", &VelocityWindows::VelCalcul_Click},
      {"Vel2name", &VelocityWindows::Vel2name_Click},
      {"QuickInterpretation", &VelocityWindows::QuickInterpretation_Click},
  };
  for (const Opener& opener : openers) {
    if (QAction* item = action(opener.action)) {
      item->setEnabled(true);
      connect(item, &QAction::triggered, velocity_windows_, opener.slot);
    }
  }
  // A limit dropped on the chart refits the quick window's segments.
  travel_->set_quick_segment_velocities([this] { velocity_windows_->quick_segment_velocities(); });
}

VelocityWindowHooks MainWindow::velocity_window_hooks() {
  VelocityWindowHooks hooks;
  hooks.write_project = [this] { return write_project(project_model().Project_File); };
  hooks.draw_travel_times = [this] { redraw_travel_time_views(); };
  hooks.back_to_dromo = [this] { Back_To_Dromo(); };
  hooks.reload_if_no_picks = [this] { reload_if_no_picks(); };
  hooks.draw_scales = [this] {
    Draw_Dromo_Scales(travel_->chart(), {}, project_model(), display_state(), settings());
    travel_->update_chart();
  };
  hooks.draw_shot_curve = [this](int16_t shot, ChartColour colour) {
    const ProjectModel& model = project_model();
    DisplayState& display = display_state();
    uint32_t c = colour;
    double time_factor = display.Time_Factor;
    Draw_Shot_Curve(travel_->chart(), model, display, settings(), shot, c, 0, time_factor,
                    value_of(model.Line_Length));
    display.Time_Factor = time_factor;
    travel_->update_chart();
  };
  hooks.draw_on_chart = [this](const ChartOps& ops) {
    play_chart_ops(travel_->chart(), ops);
    travel_->update_chart();
  };
  hooks.show_travel_tab = [this] { SSTab1_->setCurrentIndex(0); };
  hooks.multi_screen_frame = [this]() -> std::optional<QRect> {
    QAction* multi = action("MultiScreen");
    if (multi == nullptr || !multi->isChecked()) return std::nullopt;
    return frameGeometry();
  };
  hooks.set_colour_marks = [this](bool one_colour) {
    if (QAction* one = action("color_1")) one->setChecked(one_colour);
    if (QAction* by_velocity = action("color_2")) by_velocity->setChecked(!one_colour);
  };
  hooks.set_chart_cursor = [this](Qt::CursorShape shape) { travel_->set_chart_cursor(shape); };
  hooks.clear_chart = [this] { travel_->clear_chart(); };
  hooks.show_results = [this] { show_results_window(); };
  return hooks;
}

FcalculHooks MainWindow::fcalcul_hooks() {
  FcalculHooks hooks;
  hooks.write_project = [this] { return write_project(project_model().Project_File); };
  hooks.reload_if_no_picks = [this] { reload_if_no_picks(); };
  hooks.draw_travel_times = [this] { redraw_travel_time_views(); };
  return hooks;
}

}  // namespace kv16
