#include "kv16/sections/seismic_profile_page.h"

#include <QFrame>

#include "kv16/project/page_controls.h"
#include "platform/canvas_widget.h"

namespace kv16 {

namespace {

constexpr DesignTwips kDromo1{.left = 300, .top = 300, .width = 9000, .height = 6000};
constexpr DesignTwips kEchelleY1{.left = 9300, .top = 300, .width = 1000, .height = 6000};
constexpr DesignTwips kChart3D1{.left = 300, .top = 300, .width = 9000, .height = 6000};

}  // namespace

SeismicProfilePage::SeismicProfilePage(QWidget* parent) : QWidget(parent) {
  dromo1_ = place_picture(this, "dromo1", kDromo1);
  EchelleY1_ = place_picture(this, "EchelleY1", kEchelleY1);
  Chart3D1_ = place_control(new QFrame(this), "Chart3D1", kChart3D1);
  Chart3D1_->hide();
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
