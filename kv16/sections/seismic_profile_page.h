#pragma once
// The "Seismic Profile" page of kv16's main window: the depth section
// `dromo1` with its depth scale `EchelleY1`, and the coloured velocity
// section `Chart3D1` with its buttons (help, pictures, contouring grid).

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace korvane {
class Canvas;
class CanvasWidget;
class SectionChartWidget;
}  // namespace korvane

namespace kv16 {

class SeismicProfilePage : public QWidget {
  Q_OBJECT

 public:
  explicit SeismicProfilePage(QWidget* parent = nullptr);

  // Clears the section and hides the 3D view.
  void clear();

  // What the depth section draws on: the section `dromo1` and its
  // elevation scale `EchelleY1`, shown again by update_pictures().
  korvane::Canvas& dromo1();
  korvane::Canvas& echelle_y1();
  void update_pictures();
  void set_section_cursor(Qt::CursorShape shape);
  void hide_3d();
  void show_3d();

  korvane::SectionChartWidget& chart() { return *Chart3D1_; }
  // "Print / Record", "SURFER Export", the help button and the raster kind
  // of the last section (Text20, hidden).
  QPushButton& olectra_print() { return *olectra_print_; }
  QPushButton& command22() { return *Command22_; }
  QPushButton& command8() { return *Command8_; }
  QLineEdit& text20() { return *Text20_; }
  // The help message of the coloured sections.
  void Command8_Click();

 private:
  korvane::CanvasWidget* dromo1_ = nullptr;
  korvane::CanvasWidget* EchelleY1_ = nullptr;
  korvane::SectionChartWidget* Chart3D1_ = nullptr;
  QPushButton* olectra_print_ = nullptr;
  QPushButton* Command22_ = nullptr;
  QPushButton* Command8_ = nullptr;
  QLineEdit* Text20_ = nullptr;
};

}  // namespace kv16
