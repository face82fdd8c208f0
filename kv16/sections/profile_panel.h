#pragma once
// The line's profile on the "First break times" page, below the pick grid:
// the picture `Profile`, which the geometry work draws the stations and the
// topography on. The frame gives it the page to place its controls on.

#include <QObject>

class QWidget;

namespace korvane {
class CanvasWidget;
}

namespace kv16 {

class ProfilePanel : public QObject {
  Q_OBJECT

 public:
  // Places the panel's controls on `page`, which owns the panel.
  explicit ProfilePanel(QWidget* page);

  // Draws the profile of the line (for now a clear picture).
  void Dessine_profile();

 private:
  korvane::CanvasWidget* Profile_ = nullptr;
};

}  // namespace kv16
