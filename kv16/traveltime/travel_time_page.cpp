#include "kv16/traveltime/travel_time_page.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>

#include "kv16/project/page_controls.h"
#include "kv16/project/program_state.h"
#include "kv16/traveltime/travel_time_chart.h"
#include "platform/canvas_widget.h"
#include "platform/grid.h"

namespace kv16 {

namespace {

// Design positions in twips of the page. The left and top values leave the
// 2000-twip margin right of the chart for its time scale and the 2900-twip
// margin below it for the distance scale.
constexpr DesignTwips kGrille_Shot{.left = 600, .top = 60, .width = 9000, .height = 500};
constexpr DesignTwips kText1{.left = 11000, .top = 60, .width = 2600, .height = 330};
constexpr DesignTwips kCheck11{.left = 9800, .top = 90, .width = 2000, .height = 300};
constexpr DesignTwips kHScroll1{.left = 600, .top = 620, .width = 9000, .height = 240};
constexpr DesignTwips kDromo{.left = 600, .top = 900, .width = 9000, .height = 6000};
constexpr DesignTwips kVScroll1{.left = 300, .top = 900, .width = 255, .height = 6000};
constexpr DesignTwips kEchelleY{.left = 9600, .top = 900, .width = 1100, .height = 6000};
constexpr DesignTwips kEchelleX{.left = 600, .top = 6900, .width = 9000, .height = 800};

}  // namespace

TravelTimePage::TravelTimePage(QWidget* parent) : QWidget(parent) {
  Grille_Shot_ = place_control(new QTableWidget(1, 0, this), "Grille_Shot", kGrille_Shot);
  korvane::grid_set_fixed(*Grille_Shot_, 0, 0);
  Check11_ = place_control(new QCheckBox("Display all shot", this), "Check11", kCheck11);
  Check11_->setChecked(true);
  Check11_->setEnabled(false);
  Text1_ = place_control(new QLineEdit(this), "Text1", kText1);
  Text1_->setReadOnly(true);
  HScroll1_ = place_control(new QScrollBar(Qt::Horizontal, this), "HScroll1", kHScroll1);
  HScroll1_->setEnabled(false);
  VScroll1_ = place_control(new QScrollBar(Qt::Vertical, this), "VScroll1", kVScroll1);
  VScroll1_->setEnabled(false);
  Dromo_ = place_picture(this, "Dromo", kDromo);
  Dromo_->setCursor(Qt::CrossCursor);
  Dromo_->setToolTip({});
  EchelleY_ = place_picture(this, "EchelleY", kEchelleY);
  EchelleX_ = place_picture(this, "EchelleX", kEchelleX);
  for (korvane::CanvasWidget* picture : {Dromo_, EchelleX_, EchelleY_}) {
    picture->set_redraw([this] { emit redraw_needed(); });
  }

  // A picture button in the top left corner, left of the shot strip; "A" is
  // the letter that the automatic-picking window's help text calls it by.
  Command5_ = new QPushButton("A", this);
  Command5_->setObjectName("Command5");
  Command5_->setToolTip("Start Automatic picking");
  Command5_->setGeometry(4, 4, 30, 30);
  connect(Command5_, &QPushButton::clicked, this, &TravelTimePage::Command5_Click);
}

void TravelTimePage::draw_travel_times(QTableWidget* buildgrid) {
  Text1_->clear();
  Dromo_->setCursor(Qt::WaitCursor);
  TravelTimeViews views;
  views.echelle_x = &EchelleX_->canvas();
  views.echelle_y = &EchelleY_->canvas();
  views.buildgrid = buildgrid;
  {
    QSignalBlocker quiet(buildgrid);
    Draw_Travel_Times(Dromo_->canvas(), views, project_model(), display_state(), settings());
  }
  Dromo_->update();
  EchelleX_->update();
  EchelleY_->update();
  Dromo_->setCursor(Qt::CrossCursor);
}

korvane::Canvas& TravelTimePage::chart() {
  return Dromo_->canvas();
}

void TravelTimePage::update_chart() {
  Dromo_->update();
}

void TravelTimePage::clear_chart() {
  Dromo_->canvas().cls();
  Dromo_->update();
}

void TravelTimePage::set_chart_cursor(Qt::CursorShape shape) {
  Dromo_->setCursor(shape);
}

void TravelTimePage::clear_chart_tip() {
  Dromo_->setToolTip({});
}

void TravelTimePage::set_chart_font(std::string_view name) {
  Dromo_->canvas().set_font_name(name);
}

void TravelTimePage::end_zoom() {
  HScroll1_->setEnabled(false);
}

void TravelTimePage::Command5_Click() {
  emit automatic_picking_requested();
}

}  // namespace kv16
