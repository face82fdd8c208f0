#include "kv16/depth/depth_windows.h"

#include <QWidget>

#include "kv16/depth/fantom_window.h"
#include "kv16/depth/grm_depth_window.h"
#include "kv16/depth/grm_window.h"
#include "kv16/depth/results_window.h"
#include "kv16/project/program_state.h"
#include "platform/box_text.h"

namespace kv16 {

namespace {

constexpr int kTravelTimeTab = 0;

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

}  // namespace kv16
