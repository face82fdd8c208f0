#include "kv16/depth/depth_windows.h"

#include <QWidget>

#include "kv16/depth/depth_entries.h"
#include "kv16/depth/grm_depth_window.h"
#include "kv16/depth/grm_window.h"
#include "kv16/depth/phantoming_window.h"
#include "kv16/depth/results_window.h"
#include "kv16/project/page_tabs.h"
#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "platform/box_text.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"

namespace kv16 {

namespace {

using korvane::qs;

}  // namespace

DepthWindows::DepthWindows(DepthWindowsHooks hooks, QWidget* frame)
    : QObject(frame), hooks_(std::move(hooks)), frame_(frame) {
  setObjectName("DepthWindows");
}

DelayWindow* DepthWindows::delay_window() {
  if (DelayF_ != nullptr) return DelayF_;
  DelayFrameHooks hooks = hooks_.delay;
  hooks.open_abc_window = [this] { open_abc_grid_window(); };
  DelayF_ = new DelayWindow(std::move(hooks), frame_);
  return DelayF_;
}

AbcGridWindow* DepthWindows::abc_grid_window() {
  if (ABCGridF_ == nullptr) ABCGridF_ = new AbcGridWindow(hooks_.abc, frame_);
  return ABCGridF_;
}

ResultsWindow* DepthWindows::results_window() {
  if (resu_ == nullptr) resu_ = new ResultsWindow(hooks_.date_text, frame_);
  return resu_;
}

void DepthWindows::DTDetName_Click() {
  DisplayState& display = display_state();
  if (display.Dromo_State == 2) {
    hooks_.clear_chart();
    display.Dromo_State = 0;
  }
  display.Mode_Affichage = "DELAY";
  hooks_.show_tab(kTravelTimeTab);
  DelayWindow* window = delay_window();
  if (window->Form_Load()) window->show();
}

void DepthWindows::open_abc_grid_window() {
  AbcGridWindow* window = abc_grid_window();
  window->Form_Load();
  window->show();
  window->raise();
}

void DepthWindows::show_results_window() {
  ResultsWindow* window = results_window();
  window->Form_Load();
  window->show();
  window->raise();
  hooks_.set_chart_cursor(Qt::CrossCursor);
}

void DepthWindows::draw_seismic_profile() {
  Draw_Seismic_Profile(hooks_.section);
}

void DepthWindows::redraw_seismic_profile() {
  Draw_Seismic_Profile(hooks_.section, SectionDraw::kResize);
}

void DepthWindows::Screen_Display(const std::string& mode) {
  display_state().Mode_Affichage = mode;
  draw_seismic_profile();
}

void DepthWindows::show_grm_analysis() {
  bool depth = false;
  {
    GrmWindow analysis(hooks_.chart, frame_);
    if (!analysis.Form_Load()) return;
    analysis.exec();
    depth = analysis.depth_requested();
  }
  if (!depth) return;
  GrmDepthHooks hooks;
  // CALCUL has set mode "Profil4": the depth section with the GRM depths.
  hooks.draw_profile = [this] { draw_seismic_profile(); };
  hooks.set_main_cursor = hooks_.set_main_cursor;
  hooks.explosion_depth = hooks_.abc.explosion_depth;
  GrmDepthWindow window(std::move(hooks), frame_);
  window.Form_Load();
  window.exec();
}

void DepthWindows::PhantomName_Click() {
  display_state().Mode_Affichage = "Fantom";
  if (FantomF_ == nullptr) {
    FantomHooks hooks;
    hooks.chart = hooks_.chart;
    hooks.write_project = hooks_.write_project;
    hooks.multi_screen = hooks_.delay.multi_screen;
    FantomF_ = new FantomWindow(std::move(hooks), frame_);
  }
  if (!FantomF_->isVisible()) FantomF_->Form_Load(hooks_.main_geometry());
  FantomF_->show();
  FantomF_->raise();
}

bool DepthWindows::write_fantom_field(std::string_view control, std::string_view text) {
  return FantomF_ != nullptr && FantomF_->write_field(control, qs(text));
}

bool DepthWindows::show_fantom_window() {
  if (FantomF_ == nullptr || !FantomF_->isVisible()) return false;
  FantomF_->raise();
  return true;
}

void DepthWindows::DepthName_Click() {
  hooks_.set_chart_cursor(Qt::WaitCursor);
  if (!delay_times_present(project_model())) {
    korvane::message_box(" You must first determine intercept Times ", korvane::Buttons::kOk,
                         korvane::Icon::kExclamation, app_title());
    hooks_.set_chart_cursor(Qt::CrossCursor);
    return;
  }
  open_abc_grid_window();
  hooks_.set_chart_cursor(Qt::CrossCursor);
}

void DepthWindows::GRM_mnu_Click() {
  if (!grm_times_present(project_model())) {
    korvane::message_box(
        "First, you must determine Total time (=Reciprocal time) with Delay module",
        korvane::Buttons::kOk, korvane::Icon::kInformation, app_title());
    return;
  }
  show_grm_analysis();
}

void DepthWindows::toolbar_grm() {
  ProjectModel& model = project_model();
  while (value_of(model.Total_Time) == 0) {
    const auto answer = korvane::input_box(
        "You must enter Total time (=Reciprocal time determined with Delay module) <0 for EXIT",
        app_title(), "0");
    model.Total_Time = total_time_answer(answer ? std::optional<std::string>(answer->toStdString())
                                                : std::nullopt);
    if (value_of(model.Total_Time) <= 0) return;
  }
  hooks_.show_tab(kTravelTimeTab);
  show_grm_analysis();
}

void DepthWindows::MnuDisplayelay_Click() {
  if (hooks_.chart.dromo == nullptr) return;
  hooks_.set_chart_cursor(Qt::WaitCursor);
  const DisplayState& display = display_state();
  korvane::Canvas& chart = *hooks_.chart.dromo;
  for (const DelayMark& mark :
       delay_overlay(project_model(), display.Time_Factor, display.Zoom_Distance)) {
    chart.pset(mark.x, mark.y);
    for (double radius : mark.radii) {
      chart.circle(mark.x, mark.y, radius, {.colour = mark.colour});
    }
  }
  if (hooks_.chart.chart_changed) hooks_.chart.chart_changed();
  hooks_.set_chart_cursor(Qt::CrossCursor);
}

}  // namespace kv16
