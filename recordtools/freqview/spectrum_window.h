#pragma once
// The `TMain` window, the one window of freqview ("FREQVIEW 2 - Spectrum
// Analysis"): the spectrum curves of the program-wide spectra over a frequency
// scale, the trace legend, the range boxes, the modes (all, several picked or
// one trace; average; normalise), the mouse read-outs and the printout button.
//
// The window reads and writes a FreqviewState that it does not own; the
// program passes freqview_state(), tests their own. Handlers read controls,
// call the core (spectrum_display.h) and write controls back; only the
// refresh (DisplayBtnClick) reads the range boxes.

#include <QString>
#include <QWidget>

#include "recordtools/freqview/freqview_state.h"
#include "shared/result.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace korvane {
class CanvasTarget;
class CanvasWidget;
}  // namespace korvane

namespace freqview {

inline constexpr const char* kWindowCaption = "FREQVIEW 2 - Spectrum Analysis";

class TMain : public QWidget {
  Q_OBJECT

 public:
  // Reads the traces of state.command_line and computes their spectra,
  // reporting a failure in an error box (the window then stays empty) and a
  // trace window cut to 75 traces in an information box. `state` must
  // outlive the window.
  explicit TMain(FreqviewState& state, QWidget* parent = nullptr);

  FreqviewState& state() { return state_; }

  // Draws the printout onto `page` (a printer page or a PDF page) when the
  // window has been refreshed and has spectra and a rising range; false
  // when it printed nothing.
  bool print_page(korvane::CanvasTarget& page);

 public slots:
  void DisplayBtnClick();
  void FormResize();
  void ImgPaint();
  void ScalePaint();
  void LegBoxPaint();
  // Position in LegBox pixels.
  void LegBoxMouseDown(int x, int y);
  void RadioGroup1Click();
  void CheckBox1Click();
  void CheckBox2Click();
  // Position in Img pixels.
  void ImgMouseMove(int x, int y);
  void FormMouseMove();
  // Prints on the default printer without a dialog; without a printer,
  // asks for a PDF file to print to.
  void PrintBtnClick();
  void CloseBtnClick();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void FormCreate();
  void build_controls();
  // The legend text of `row` written again, bold or normal.
  void write_legend_text(int32_t row, bool bold);
  TraceSelection checked_selection() const;

  FreqviewState& state_;

  QLabel* Panel1 = nullptr;
  korvane::CanvasWidget* Img = nullptr;
  QFrame* Bevel1 = nullptr;
  korvane::CanvasWidget* Scale = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLineEdit* HzMin = nullptr;
  QLineEdit* HzMax = nullptr;
  QGroupBox* Legend = nullptr;
  korvane::CanvasWidget* LegBox = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QGroupBox* RadioGroup1 = nullptr;
  QButtonGroup* selection_buttons_ = nullptr;
  QPushButton* DisplayBtn = nullptr;
  QPushButton* PrintBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
};

}  // namespace freqview
