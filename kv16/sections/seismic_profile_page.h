#pragma once
// The "Seismic Profile" page of kv16's main window: the depth section
// `dromo1` with its depth scale `EchelleY1`, and the place of the 3D view
// `Chart3D1`. The sections work draws them.

#include <QString>
#include <QWidget>

namespace korvane {
class Canvas;
class CanvasWidget;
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

 private:
  korvane::CanvasWidget* dromo1_ = nullptr;
  korvane::CanvasWidget* EchelleY1_ = nullptr;
  QWidget* Chart3D1_ = nullptr;
};

}  // namespace kv16
