#pragma once
// The two single-trace views of picker and the zoom options: the zoom window
// follows the mouse over the display and magnifies the trace under it; the
// check-pointing window steps through the traces on a timer, each centred on
// its pick. Both draw the wiggle with the main window's polarity fill and a
// red line at the row of interest.

#include <QDialog>
#include <QWidget>

#include <functional>

#include "recordtools/picker/picker_state.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QTimer;

namespace korvane {
class Canvas;
class CanvasWidget;
}  // namespace korvane

namespace picker {

// "Options - Zoom": window size, zoom factor and vertical axis.
class TZOption : public QDialog {
  Q_OBJECT

 public:
  explicit TZOption(QWidget* parent = nullptr);
  // 0 "Big", 1 "Small".
  int window_size() const;
  void set_window_size(int index);
  int zoom_size() const;
  void set_zoom_size(int factor);  // kept in 2 ... 10
  bool vertical_axe() const;
  void set_vertical_axe(bool on);

 private:
  QRadioButton* big_ = nullptr;
  QRadioButton* small_ = nullptr;
  QSpinBox* Grosschx = nullptr;
  QCheckBox* ZAxe = nullptr;
};

// The wiggle of a ZoomPicture drawn on a paint area of `width` x `height`,
// with the blue zero line when `zero_line` (the zoom's "Vertical Axe"; check
// pointing always), whatever the polarity fill.
void draw_single_trace(korvane::Canvas& canvas, const ZoomPicture& picture, int width, int height,
                       Polarity polarity, bool zero_line);

class TZoomBox : public QWidget {
  Q_OBJECT

 public:
  TZoomBox(PickerState& state, const TZOption& options, QWidget* parent = nullptr);
  // Size of the paint area from the options: "Big" 396 x 272, "Small" 198 x 136.
  void size_from_options();
  void Draw_Zoom(int trace, int64_t centre_sample, double zoom_gain, Polarity polarity);
  korvane::CanvasWidget* paint() const { return ZPaint; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  PickerState& state_;
  const TZOption& options_;
  korvane::CanvasWidget* ZPaint = nullptr;
};

class TChkPoint : public QDialog {
  Q_OBJECT

 public:
  // `gain` and `polarity` read the main window's tools when a tick draws.
  TChkPoint(PickerState& state, std::function<int()> gain, std::function<Polarity()> polarity,
            QWidget* parent = nullptr);
  int current_trace() const { return current_trace_; }
  korvane::CanvasWidget* paint() const { return CPaint; }

 public slots:
  void FormActivate();
  void PlayBtnClick();
  void SpeedBarScroll();
  void CTimerTimer();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  PickerState& state_;
  std::function<int()> gain_;
  std::function<Polarity()> polarity_;
  int current_trace_ = 1;
  korvane::CanvasWidget* CPaint = nullptr;
  QLabel* Speed = nullptr;
  QPushButton* PlayBtn = nullptr;
  QScrollBar* SpeedBar = nullptr;
  QTimer* CTimer = nullptr;
};

}  // namespace picker
