// The main window's side of the delay-time and depth windows: the entries
// that open the delay-time, ABC depth and results windows (each built once,
// loaded again at every opening), what the windows borrow of the frame,
// and the depth section drawn on the "Seismic Profile" page.

#include <QAction>
#include <QTabWidget>

#include "kv16/depth/abc_grid_window.h"
#include "kv16/depth/delay_window.h"
#include "kv16/depth/depth_section_drawing.h"
#include "kv16/depth/results_window.h"
#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "kv16/sections/profile_parameters_page.h"
#include "kv16/sections/seismic_profile_page.h"
#include "kv16/shell/main_window.h"
#include "kv16/shell/toolbar_actions.h"
#include "kv16/traveltime/pick_grid_page.h"
#include "kv16/traveltime/travel_time_page.h"
#include "platform/dialogs.h"

namespace kv16 {

namespace {

constexpr int kTravelTimeTab = 0;
constexpr int kSeismicProfileTab = 4;

}  // namespace

DelayWindow* MainWindow::delay_window() {
  if (DelayF_ != nullptr) return DelayF_;
  DelayFrameHooks hooks;
  hooks.dromo = &travel_->chart();
  hooks.buildgrid = pick_grid_->grid();
  hooks.chart_changed = [this] { travel_->update_chart(); };
  hooks.show_tab = [this](int tab) { SSTab1_->setCurrentIndex(tab); };
  hooks.show_total_time = [this](const QString& text) { parameters_->set_total_time_text(text); };
  hooks.write_project = [this] { return write_project(project_model().Project_File); };
  hooks.open_abc_window = [this] { open_abc_grid_window(); };
  hooks.check_one_colour = [this] {
    action("color_1")->setChecked(true);
    action("color_2")->setChecked(false);
  };
  hooks.multi_screen = [this] { return action("MultiScreen")->isChecked(); };
  hooks.main_geometry = [this] { return frameGeometry(); };
  DelayF_ = new DelayWindow(std::move(hooks), this);
  return DelayF_;
}

AbcGridWindow* MainWindow::abc_grid_window() {
  if (ABCGridF_ != nullptr) return ABCGridF_;
  AbcFrameHooks hooks;
  hooks.explosion_depth = [this] { return explosion_depth(); };
  hooks.write_project = [this] { return write_project(project_model().Project_File); };
  hooks.set_grid_source = [this](const QString& text) { parameters_->set_grid_source(text); };
  hooks.show_tab = [this](int tab) { SSTab1_->setCurrentIndex(tab); };
  hooks.set_chart_cursor = [this](Qt::CursorShape shape) { travel_->set_chart_cursor(shape); };
  hooks.multi_screen = [this] { return action("MultiScreen")->isChecked(); };
  hooks.main_geometry = [this] { return frameGeometry(); };
  ABCGridF_ = new AbcGridWindow(std::move(hooks), this);
  return ABCGridF_;
}

ResultsWindow* MainWindow::results_window() {
  if (resu_ == nullptr) resu_ = new ResultsWindow([this] { return date_text_; }, this);
  return resu_;
}

void MainWindow::DTDetName_Click() {
  DisplayState& display = display_state();
  if (display.Dromo_State == 2) {
    travel_->clear_chart();
    display.Dromo_State = 0;
  }
  display.Mode_Affichage = "DELAY";
  SSTab1_->setCurrentIndex(kTravelTimeTab);
  DelayWindow* window = delay_window();
  if (window->Form_Load()) window->show();
}

void MainWindow::open_abc_grid_window() {
  AbcGridWindow* window = abc_grid_window();
  window->Form_Load();
  window->show();
  window->raise();
}

void MainWindow::show_results_window() {
  ResultsWindow* window = results_window();
  window->Form_Load();
  window->show();
  window->raise();
  travel_->set_chart_cursor(Qt::CrossCursor);
}

void MainWindow::draw_seismic_profile() {
  SectionPictures pictures;
  pictures.dromo1 = &section_->dromo1();
  pictures.echelle = &section_->echelle_y1();
  pictures.update = [this] { section_->update_pictures(); };
  pictures.set_cursor = [this](Qt::CursorShape shape) { section_->set_section_cursor(shape); };
  pictures.hide_3d = [this] { section_->hide_3d(); };
  pictures.show_section_tab = [this] { SSTab1_->setCurrentIndex(kSeismicProfileTab); };
  pictures.set_elevation_texts = [this](const QString& max, const QString& min,
                                        const QString& height) {
    parameters_->set_elevation_texts(max, min, height);
  };
  Draw_Seismic_Profile(pictures);
}

void MainWindow::Screen_Display(const std::string& mode) {
  display_state().Mode_Affichage = mode;
  draw_seismic_profile();
}

void MainWindow::build_depth_entries() {
  const std::pair<const char*, void (MainWindow::*)()> entries[] = {
      {"DTDetName", &MainWindow::DTDetName_Click},
      {"Print_Comput", &MainWindow::show_results_window},
  };
  for (const auto& [name, slot] : entries) {
    QAction* item = action(name);
    if (item == nullptr) continue;
    item->setEnabled(true);
    connect(item, &QAction::triggered, this, slot);
  }
  if (QAction* item = action("DepthName")) item->setEnabled(true);
  // Screen Display's depth sections; "Depth + GRM" and "Depth + ABC + GRM"
  // carry the modes crossed against the menu's order, as the section
  // drawing reads them.
  const std::pair<const char*, const char*> sections[] = {
      {"S2", "Profil"}, {"S3", "Profil2"}, {"S4", "Profil4"}, {"S5", "Profil3"}};
  for (const auto& [name, mode] : sections) {
    QAction* item = action(name);
    if (item == nullptr) continue;
    item->setEnabled(true);
    connect(item, &QAction::triggered, this, [this, mode = std::string(mode)] { Screen_Display(mode); });
  }
}

}  // namespace kv16
