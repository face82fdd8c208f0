#include "kv16/traveltime/pick_grid_page.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

#include "kv16/project/page_controls.h"
#include "kv16/project/program_state.h"
#include "kv16/traveltime/pick_grid.h"

namespace kv16 {

namespace {

constexpr DesignTwips kBuildgrid{.left = 300, .top = 300, .width = 9000, .height = 5000};

}  // namespace

PickGridPage::PickGridPage(QWidget* parent) : QWidget(parent) {
  Buildgrid_ = place_control(new QTableWidget(this), "Buildgrid", kBuildgrid);
  Buildgrid_->setToolTip("Build Grid (FBP in ms)");
  connect(Buildgrid_, &QTableWidget::cellChanged, this, &PickGridPage::Buildgrid_Change);
}

void PickGridPage::fill(const ProjectModel& model) {
  const QSignalBlocker quiet(Buildgrid_);
  Fill_Buildgrid(*Buildgrid_, model);
}

void PickGridPage::clear_grid() {
  const QSignalBlocker quiet(Buildgrid_);
  Buildgrid_->setRowCount(1);
  Buildgrid_->setColumnCount(1);
}

void PickGridPage::fit_width(int page_width) {
  // Column 0 is widened to its headings: the grid then widens as far as
  // its tab page allows, so that the elevation column is not cut.
  const int last = project_model().Nb_Shots + 2;
  if (last >= Buildgrid_->columnCount()) return;
  int needed = 2 * Buildgrid_->frameWidth() + Buildgrid_->verticalScrollBar()->sizeHint().width();
  for (int column = 0; column <= last; ++column) needed += Buildgrid_->columnWidth(column);
  const int room = page_width - Buildgrid_->x() - 20;
  const int width = std::min(needed, room);
  if (width > Buildgrid_->width()) Buildgrid_->resize(width, Buildgrid_->height());
}

void PickGridPage::Buildgrid_Change(int, int) {
  // What the user types into the grid is part of the project from then on:
  // a Save writes it and leaving the project asks about it.
  Read_Buildgrid(*Buildgrid_, project_model());
}

}  // namespace kv16
