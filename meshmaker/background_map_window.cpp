// The `ScanMap` window: the picture, its corner boxes and the scan map file.
#include "meshmaker/background_map_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <filesystem>
#include <optional>
#include <string>

#include "meshmaker/numeric_key_filter.h"
#include "meshmaker/xyz_controls.h"
#include "platform/dialogs.h"
#include "platform/window_helpers.h"
#include "shared/atomic_file.h"
#include "shared/file_read.h"
#include "shared/file_tests.h"
#include "shared/folders.h"
#include "shared/numbers.h"

namespace meshmaker {
namespace {

constexpr int px(int twips) {
  return twips / 15;
}

template <typename W>
W* placed(W* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(name);
  widget->setGeometry(px(left), px(top), px(width), px(height));
  return widget;
}

// The corner boxes take negative and decimal map coordinates.
constexpr std::string_view kCornerKeys = "-.0123456789";

double box_value(const QLineEdit* box) {
  return korvane::leading_number(box->text().toStdString());
}

QString title() {
  return QString::fromUtf8(kProgramTitle.data(), static_cast<qsizetype>(kProgramTitle.size()));
}

}  // namespace

ScanMapWindow::ScanMapWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("ScanMap");
  setWindowTitle("BMP/JPG Map background");
  resize(px(7560), px(5100));
  korvane::keep_on_screen(this);
  Command1 = placed(new QPushButton("Select Bit Map", this), "Command1", 120, 120, 1455, 300);
  Text1 = placed(new QLineEdit(this), "Text1", 1680, 120, 5655, 300);
  placed(new QLabel("X Min", this), "Label3", 1560, 560, 1335, 285);
  Text4 = placed(new QLineEdit(this), "Text4", 1560, 840, 1335, 300);
  placed(new QLabel("X Max", this), "Label4", 6120, 560, 1215, 285);
  Text5 = placed(new QLineEdit(this), "Text5", 6120, 840, 1215, 300);
  placed(new QLabel("Y Max", this), "Label1", 240, 920, 1215, 285);
  Text3 = placed(new QLineEdit(this), "Text3", 240, 1200, 1215, 300);
  placed(new QLabel("Y Min", this), "Label2", 120, 3800, 1335, 285);
  Text2 = placed(new QLineEdit(this), "Text2", 120, 4080, 1335, 300);
  Image1 = placed(new QLabel(this), "Image1", 1560, 1200, 5775, 3735);
  Image1->setScaledContents(true);
  Image1->setFrameShape(QFrame::Box);
  Command2 = placed(new QPushButton("OK", this), "Command2", 120, 4560, 1335, 375);
  for (QLineEdit* corner : {Text2, Text3, Text4, Text5}) Filter_Key_Warn(corner, kCornerKeys);
  connect(Command1, &QPushButton::clicked, this, &ScanMapWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &ScanMapWindow::Command2_Click);
}

MapCorners ScanMapWindow::corners() const {
  return {.x_min = box_value(Text4),
          .x_max = box_value(Text5),
          .y_min = box_value(Text2),
          .y_max = box_value(Text3)};
}

QString ScanMapWindow::picture_path() const {
  return Text1->text();
}

void ScanMapWindow::Command1_Click() {
  korvane::FileDialogOptions options;
  options.title = "Visual_Ostrane File selection";
  options.initial_folder = QString::fromStdString((korvane::program_folder() / "data").string());
  options.file_name = "*.bmp";
  options.filter = "Bitmap|*.bmp|Bitmap|*.jpg|All files|*.*|";
  options.must_exist = true;
  const std::optional<QString> chosen = korvane::open_file_dialog(options);
  if (!chosen) return;
  Text1->setText(*chosen);
  QImage image(*chosen);
  picture_ = image;
  Image1->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
  const std::string scan = scan_map_path(chosen->toStdString());
  if (scan.empty() || !korvane::file_exists(scan)) return;
  const korvane::Result<std::string> bytes = korvane::read_whole_file(scan);
  if (!bytes) return;
  const korvane::Result<MapCorners> read = read_scan_map(*bytes);
  if (!read) return;
  Text4->setText(QString::fromStdString(korvane::plain_text(read->x_min)));
  Text5->setText(QString::fromStdString(korvane::plain_text(read->x_max)));
  Text2->setText(QString::fromStdString(korvane::plain_text(read->y_min)));
  Text3->setText(QString::fromStdString(korvane::plain_text(read->y_max)));
  shown_scan_.allow_rewrite(QString::fromStdString(scan));
}

void ScanMapWindow::Command2_Click() {
  hide();
  const std::string scan = scan_map_path(Text1->text().toStdString());
  if (scan.empty() || picture_.isNull()) return;
  if (!shown_scan_.may_replace(QString::fromStdString(scan))) return;
  const korvane::Status written = korvane::write_file_atomically(scan, scan_map_text(corners()));
  if (!written) {
    korvane::message_box(QString::fromStdString(scan) + " could not be recorded: " +
                             QString::fromStdString(written.error().detail),
                         korvane::Buttons::kOk, korvane::Icon::kCritical, title());
    return;
  }
  shown_scan_.allow_rewrite(QString::fromStdString(scan));
}

void ScanMapWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  deleteLater();
}

}  // namespace meshmaker
