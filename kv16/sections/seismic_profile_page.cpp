#include "kv16/sections/seismic_profile_page.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "kv16/project/page_controls.h"
#include "platform/canvas_widget.h"

namespace kv16 {

namespace {

constexpr DesignTwips kDromo1{.left = 300, .top = 300, .width = 9000, .height = 6000};
constexpr DesignTwips kEchelleY1{.left = 9300, .top = 300, .width = 1000, .height = 6000};
constexpr DesignTwips kChart3D1{.left = 300, .top = 300, .width = 9000, .height = 6000};
// The elevation boxes under the section.
constexpr int kElevationTop = 6420;
constexpr int kElevationBoxWidth = 1100;

}  // namespace

SeismicProfilePage::SeismicProfilePage(QWidget* parent) : QWidget(parent) {
  dromo1_ = place_picture(this, "dromo1", kDromo1);
  EchelleY1_ = place_picture(this, "EchelleY1", kEchelleY1);
  Chart3D1_ = place_control(new QFrame(this), "Chart3D1", kChart3D1);
  Chart3D1_->hide();
  const struct {
    const char* name;
    const char* caption;
    QLineEdit** box;
  } boxes[] = {{"Text27", "Max. elevation", &Text27_},
               {"Text33", "Min. elevation", &Text33_},
               {"Text32", "Height", &Text32_}};
  int left = 300;
  for (const auto& entry : boxes) {
    auto* label = place_control(new QLabel(entry.caption, this), "",
                                {.left = left, .top = kElevationTop, .width = 1300, .height = 285});
    label->setObjectName(QString("Label_") + entry.name);
    *entry.box = place_control(
        new QLineEdit(this), entry.name,
        {.left = left + 1300, .top = kElevationTop, .width = kElevationBoxWidth, .height = 285});
    (*entry.box)->setReadOnly(true);
    left += 1300 + kElevationBoxWidth + 200;
  }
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

void SeismicProfilePage::set_elevation_texts(const QString& max, const QString& min,
                                             const QString& height) {
  Text27_->setText(max);
  Text33_->setText(min);
  Text32_->setText(height);
}

void SeismicProfilePage::clear() {
  dromo1_->canvas().cls();
  dromo1_->update();
  Chart3D1_->hide();
}

}  // namespace kv16
