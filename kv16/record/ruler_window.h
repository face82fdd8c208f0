#pragma once
// The time ruler window `RulerF` ("Ruler"): a narrow topmost window whose
// picture box `regle` carries a vertical time scale at the scale of the
// record picture (Field Record tab) or of the travel-time chart (Travel Time
// tab), drawn once when the window opens.
//
// It reads the main window's tab control `SSTab1` and record picture `ecran`
// by name and the program-wide record and chart state (program_state.h).

#include <QDialog>

#include "kv16/project/page_tabs.h"

namespace korvane {
class CanvasWidget;
}

namespace kv16 {

class RulerWindow : public QDialog {
  Q_OBJECT

 public:
  // `main_window`: the window holding SSTab1 and ecran; may be null (no
  // scale is drawn then).
  explicit RulerWindow(QWidget* main_window = nullptr);

  korvane::CanvasWidget* regle() const { return regle_; }

 public slots:
  // Form_Load, then shows the window (not modal: the ruler is laid beside
  // the record while the user works on it).
  void Open();
  // Sizes the window after ecran, draws the scale of the tab shown and
  // keeps the window on top.
  void Form_Load();
  // Closing: the window is an ordinary one again.
  void Form_Unload();
  void ruler_record();
  void ruler_dromo();
  void regle_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x,
                       double y);

 protected:
  // Closing hides the window first, then Form_Unload.
  void done(int result) override;

 private:
  int main_tab() const;
  void size_ruler();

  QWidget* main_window_;
  korvane::CanvasWidget* regle_ = nullptr;
};

}  // namespace kv16
