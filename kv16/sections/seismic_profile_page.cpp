#include "kv16/sections/seismic_profile_page.h"

#include <QLineEdit>
#include <QPushButton>

#include "kv16/project/page_controls.h"
#include "kv16/project/window_title.h"
#include "platform/canvas_widget.h"
#include "platform/dialogs.h"
#include "platform/section_chart.h"

namespace kv16 {

namespace {

constexpr DesignTwips kDromo1{.left = 300, .top = 300, .width = 9000, .height = 6000};
constexpr DesignTwips kEchelleY1{.left = 9300, .top = 300, .width = 1000, .height = 6000};
constexpr DesignTwips kChart3D1{.left = 300, .top = 300, .width = 10000, .height = 6000};
constexpr DesignTwips kOlectraPrint{.left = 300, .top = 6400, .width = 1800, .height = 400};
constexpr DesignTwips kCommand22{.left = 2200, .top = 6400, .width = 1800, .height = 400};
constexpr DesignTwips kCommand8{.left = 4100, .top = 6400, .width = 500, .height = 400};

}  // namespace

SeismicProfilePage::SeismicProfilePage(QWidget* parent) : QWidget(parent) {
  dromo1_ = place_picture(this, "dromo1", kDromo1);
  EchelleY1_ = place_picture(this, "EchelleY1", kEchelleY1);
  Chart3D1_ = place_control(new korvane::SectionChartWidget(this), "Chart3D1", kChart3D1);
  Chart3D1_->hide();
  olectra_print_ =
      place_control(new QPushButton("Print / Record", this), "olectra_print", kOlectraPrint);
  olectra_print_->setToolTip("Select output format on PROFILE PARAMETER tab");
  Command22_ = place_control(new QPushButton("SURFER Export", this), "Command22", kCommand22);
  Command22_->setToolTip("Display the graph with new parameters, do not recompute velocities");
  Command8_ = place_control(new QPushButton("?", this), "Command8", kCommand8);
  for (QPushButton* button : {olectra_print_, Command22_, Command8_}) button->setEnabled(false);
  Text20_ = place_control(new QLineEdit(this), "Text20", kCommand8);
  Text20_->hide();
  connect(Command8_, &QPushButton::clicked, this, &SeismicProfilePage::Command8_Click);
}

void SeismicProfilePage::Command8_Click() {
  static const char* const kLines[] = {
      " You can enlarge colored profiles, press CTRL to draw a polygon with the mouse, press R for "
      "normal display",
      " The chart can be modified using the configuration panel, just click on the graph with the "
      "right mouse button",
      "Colored sections requires to have at least 3 layers and all DELAY times (only one can be "
      "missing). ",
      "This display is valid only for nearly horizontal layers. With a uneven topo always use ABC "
      "or GRM display",
      "Migration (conventionnal display with circles) is necessary for dipping layers ",
      "You can also use slope correction with shot depth, layer depth is adjusted using ",
      "a depth factor is computed uing adjacent shot elevation, receiver elevation are not "
      "considered "};
  QString message;
  for (const char* line : kLines) message += QString::fromUtf8(line) + "\r\n";
  korvane::message_box(message, korvane::Buttons::kOk, korvane::Icon::kInformation, app_title());
}

void SeismicProfilePage::show_3d() {
  dromo1_->hide();
  EchelleY1_->hide();
  Chart3D1_->show();
  Chart3D1_->raise();
}

korvane::Canvas& SeismicProfilePage::dromo1() {
  return dromo1_->canvas();
}

korvane::Canvas& SeismicProfilePage::echelle_y1() {
  return EchelleY1_->canvas();
}

void SeismicProfilePage::update_pictures() {
  dromo1_->show();
  EchelleY1_->show();
  dromo1_->update();
  EchelleY1_->update();
}

void SeismicProfilePage::set_section_cursor(Qt::CursorShape shape) {
  dromo1_->setCursor(shape);
}

void SeismicProfilePage::hide_3d() {
  Chart3D1_->hide();
}

void SeismicProfilePage::clear() {
  dromo1_->canvas().cls();
  dromo1_->update();
  Chart3D1_->hide();
}

}  // namespace kv16
