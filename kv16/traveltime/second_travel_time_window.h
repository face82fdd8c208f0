#pragma once
// The second travel-time window `Travel_Time_2` (class TravelTime2Window): the
// chart `Dromo2` and its read-out `Text2`, always on top, showing every shot
// while the main window shows a field record. It only displays: a click says so
// and changes nothing.

#include <QWidget>

class QCloseEvent;
class QLineEdit;
class QResizeEvent;

namespace korvane {
class CanvasWidget;
}

namespace kv16 {

class TravelTime2Window : public QWidget {
  Q_OBJECT

 public:
  explicit TravelTime2Window(QWidget* parent = nullptr);

  // Clears `Dromo2` and draws frame, grid and the curves of all shots from
  // the program-wide state; the record on screen (su_context) gives the
  // shot drawn wide.
  void Draw_Dromo2();
  // Clears the chart (the main chart's full redraw, before it draws again).
  void clear_chart();

  void Dromo2_MouseDown();
  void Dromo2_MouseMove(double x, double y);

 signals:
  // The window was closed (Travel_Time_2_Open is 0 again).
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  korvane::CanvasWidget* Dromo2_ = nullptr;
  QLineEdit* Text2_ = nullptr;
};

}  // namespace kv16
