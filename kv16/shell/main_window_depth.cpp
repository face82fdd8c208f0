// The main window's side of the depth windows: what they borrow of the
// frame, given once to DepthWindows, and the entries and toolbar keys that
// open them.

#include <QAction>
#include <QTabWidget>

#include "kv16/depth/depth_windows.h"
#include "kv16/project/program_state.h"
#include "kv16/sections/profile_parameters_page.h"
#include "kv16/sections/seismic_profile_page.h"
#include "kv16/shell/main_window.h"
#include "kv16/traveltime/pick_grid_page.h"
#include "kv16/traveltime/travel_time_chart.h"
#include "kv16/traveltime/travel_time_page.h"

namespace kv16 {

namespace {

constexpr int kSeismicProfileTab = 4;

}  // namespace

void MainWindow::build_depth_windows() {
  DepthWindowsHooks hooks;
  const auto write = [this] { return write_project(project_model().Project_File); };
  const auto show_tab = [this](int tab) { SSTab1_->setCurrentIndex(tab); };
  const auto chart_cursor = [this](Qt::CursorShape shape) { travel_->set_chart_cursor(shape); };
  const auto one_colour = [this] {
    if (QAction* one = action("color_1")) one->setChecked(true);
    if (QAction* velocity = action("color_2")) velocity->setChecked(false);
  };
  const auto multi_screen = [this] { return action("MultiScreen")->isChecked(); };
  const auto geometry = [this] { return frameGeometry(); };

  DelayFrameHooks& delay = hooks.delay;
  delay.dromo = &travel_->chart();
  delay.buildgrid = pick_grid_->grid();
  delay.chart_changed = [this] { travel_->update_chart(); };
  delay.show_tab = show_tab;
  delay.show_total_time = [this](const QString& text) { parameters_->set_total_time_text(text); };
  delay.write_project = write;
  delay.check_one_colour = one_colour;
  delay.multi_screen = multi_screen;
  delay.main_geometry = geometry;

  AbcFrameHooks& abc = hooks.abc;
  abc.explosion_depth = [this] { return explosion_depth(); };
  abc.write_project = write;
  abc.set_grid_source = [this](const QString& text) { parameters_->set_grid_source(text); };
  abc.show_tab = show_tab;
  abc.set_chart_cursor = chart_cursor;
  abc.multi_screen = multi_screen;
  abc.main_geometry = geometry;

  DepthChartHooks& chart = hooks.chart;
  chart.dromo = &travel_->chart();
  chart.draw_scales = [this] {
    Draw_Dromo_Scales(travel_->chart(), {}, project_model(), display_state(), settings());
  };
  chart.chart_changed = [this] { travel_->update_chart(); };
  chart.set_chart_cursor = chart_cursor;
  chart.check_one_colour = one_colour;

  SectionPictures& pictures = hooks.section;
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

  hooks.write_project = write;
  hooks.date_text = [this] { return date_text_; };
  hooks.clear_chart = [this] { travel_->clear_chart(); };
  hooks.show_tab = show_tab;
  hooks.set_chart_cursor = chart_cursor;
  hooks.set_main_cursor = [this](Qt::CursorShape shape) { setCursor(shape); };
  hooks.main_geometry = geometry;
  depth_ = new DepthWindows(std::move(hooks), this);

  const std::pair<const char*, void (DepthWindows::*)()> entries[] = {
      {"DTDetName", &DepthWindows::DTDetName_Click},
      {"Print_Comput", &DepthWindows::show_results_window},
      {"PhantomName", &DepthWindows::PhantomName_Click},
      {"DepthName", &DepthWindows::DepthName_Click},
      {"GRM_mnu", &DepthWindows::GRM_mnu_Click},
      {"MnuDisplayelay", &DepthWindows::MnuDisplayelay_Click},
  };
  for (const auto& [name, slot] : entries) {
    QAction* item = action(name);
    if (item == nullptr) continue;
    item->setEnabled(true);
    connect(item, &QAction::triggered, depth_, slot);
  }
  // Screen Display's depth sections; "Depth + GRM" and "Depth + ABC + GRM"
  // carry the modes crossed against the menu's order, as the section
  // drawing reads them.
  const std::pair<const char*, const char*> sections[] = {
      {"S2", "Profil"}, {"S3", "Profil2"}, {"S4", "Profil4"}, {"S5", "Profil3"}};
  for (const auto& [name, mode] : sections) {
    QAction* item = action(name);
    if (item == nullptr) continue;
    item->setEnabled(true);
    connect(item, &QAction::triggered, depth_,
            [this, mode = std::string(mode)] { depth_->Screen_Display(mode); });
  }
}

void MainWindow::show_results_window() {
  depth_->show_results_window();
}

}  // namespace kv16
