// The main window's side of the GRM windows and the phantoming window: the
// GRM analysis window and the GRM depth window, made afresh at each opening
// and shown modally, and the phantoming window, built once and shown
// modeless. Each gets the travel-time chart and the frame's procedures it
// needs.
#include <QAction>
#include <QTabWidget>

#include "kv16/depth/fantom_window.h"
#include "kv16/depth/grm_depth_window.h"
#include "kv16/depth/grm_window.h"
#include "kv16/project/program_state.h"
#include "kv16/shell/main_window.h"
#include "kv16/traveltime/travel_time_chart.h"
#include "kv16/traveltime/travel_time_page.h"

namespace kv16 {

namespace {

DepthChartHooks chart_hooks(MainWindow& frame, TravelTimePage& travel) {
  DepthChartHooks hooks;
  hooks.dromo = &travel.chart();
  hooks.draw_scales = [&travel] {
    Draw_Dromo_Scales(travel.chart(), {}, project_model(), display_state(), settings());
  };
  hooks.chart_changed = [&travel] { travel.update_chart(); };
  hooks.set_chart_cursor = [&travel](Qt::CursorShape shape) { travel.set_chart_cursor(shape); };
  hooks.check_one_colour = [&frame] {
    if (QAction* one = frame.findChild<QAction*>("color_1")) one->setChecked(true);
    if (QAction* velocity = frame.findChild<QAction*>("color_2")) velocity->setChecked(false);
  };
  return hooks;
}

}  // namespace

void MainWindow::connect_grm_entries() {
  if (QAction* phantom = action("PhantomName")) {
    phantom->setEnabled(true);
    connect(phantom, &QAction::triggered, this, &MainWindow::PhantomName_Click);
  }
  if (QAction* grm = action("GRM_mnu")) grm->setEnabled(true);
  for (const char* key : {"Toolbar1_GRM", "Toolbar1_fantom"}) {
    if (auto* button = findChild<QAction*>(key)) button->setEnabled(true);
  }
}

void MainWindow::show_grm_analysis() {
  bool depth = false;
  {
    GrmWindow analysis(chart_hooks(*this, *travel_), this);
    if (!analysis.Form_Load()) return;
    analysis.exec();
    depth = analysis.depth_requested();
  }
  if (!depth) return;
  GrmDepthHooks hooks;
  // CALCUL has set mode "Profil4": the depth section with the GRM depths.
  hooks.draw_profile = [this] { draw_seismic_profile(); };
  hooks.set_main_cursor = [this](Qt::CursorShape shape) { setCursor(shape); };
  GrmDepthWindow window(std::move(hooks), this);
  window.Form_Load();
  window.exec();
}

void MainWindow::PhantomName_Click() {
  display_state().Mode_Affichage = "Fantom";
  if (FantomF_ == nullptr) {
    FantomHooks hooks;
    hooks.chart = chart_hooks(*this, *travel_);
    hooks.write_project = [this] { return write_project(project_model().Project_File); };
    FantomF_ = new FantomWindow(std::move(hooks), this);
  }
  if (!FantomF_->isVisible()) FantomF_->Form_Load(frameGeometry());
  FantomF_->show();
  FantomF_->raise();
}

}  // namespace kv16
