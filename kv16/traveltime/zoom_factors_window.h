#pragma once
// The enlargement factors window `Zoom` ("Enlargement factors", class Zoom):
// the distance and time factors of the travel-time chart. Its button applies
// both, hands the scroll bars to the frame (which redraws) and closes; the
// close box changes nothing.

#include <QDialog>

#include <functional>

#include "kv16/traveltime/zoom_factors.h"

class QComboBox;
class QPushButton;

namespace kv16 {

class Zoom : public QDialog {
  Q_OBJECT

 public:
  // `applied` sets the chart's scroll bars and redraws it.
  explicit Zoom(std::function<void(const ZoomScrolls&)> applied, QWidget* parent = nullptr);

  // "OK / Quit".
  void Command1_Click();

 private:
  std::function<void(const ZoomScrolls&)> applied_;
  QComboBox* Combo1_ = nullptr;
  QComboBox* Combo2_ = nullptr;
  QPushButton* Command1_ = nullptr;
};

}  // namespace kv16
