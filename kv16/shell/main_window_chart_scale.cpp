// kv16's main window: the entries that open the velocity colour scale and
// the enlargement factors of the travel-time chart.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>

#include "kv16/project/program_state.h"
#include "kv16/shell/main_window.h"
#include "kv16/traveltime/travel_time_page.h"
#include "kv16/traveltime/velocity_colour_window.h"
#include "kv16/traveltime/zoom_factors.h"
#include "kv16/traveltime/zoom_factors_window.h"

namespace kv16 {

void MainWindow::build_chart_scale_menus() {
  if (auto* options = menuBar()->findChild<QMenu*>("do")) {
    QAction* zoom = options->addAction("Enlargement factors");
    zoom->setObjectName("ZZ");
    actions_[QString("ZZ")] = zoom;
    connect(zoom, &QAction::triggered, this, &MainWindow::ZZ_Click);
  }
  if (QAction* by_velocity = action("color_2")) {
    by_velocity->setEnabled(true);
    connect(by_velocity, &QAction::triggered, this, &MainWindow::color_2_Click);
  }
}

void MainWindow::color_2_Click() {
  settings().Color_By_Velocity = true;
  if (QAction* one_colour = action("color_1")) one_colour->setChecked(false);
  if (QAction* by_velocity = action("color_2")) by_velocity->setChecked(true);
  // The window's "OK /Display" redraws; closing it keeps what its buttons
  // stored.
  ColorCx window(settings().velocity_classes, [this] { redraw_travel_time_views(); }, this);
  window.exec();
}

void MainWindow::ZZ_Click() {
  if (!Zoom_May_Open(display_state().Mode_Affichage, SSTab1_->currentIndex())) return;
  Zoom window(
      [this](const ZoomScrolls& scrolls) {
        travel_->set_zoom_scrolls(scrolls);
        redraw_travel_time_views();
      },
      this);
  window.exec();
}

void MainWindow::No_Zoom() {
  travel_->set_zoom_scrolls(Reset_Zoom(display_state()));
  redraw_travel_time_views();
}

}  // namespace kv16
