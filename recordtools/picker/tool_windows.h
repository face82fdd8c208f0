#pragma once
// The four trace editing windows of picker: kill, invert, mute window and
// mute polygon. Each is a small panel without caption that stays on top of
// the main window over its left column; while one is shown the main window's
// "Tools" and "Traces" groups and its editing menus are disabled. The panels
// change the film through the tools of edit_tools.h and ask the main window
// to repaint with changed().

#include <QWidget>

#include "recordtools/picker/picker_state.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace picker {

struct ToolPanelOptions {
  bool keeps_undo = false;       // an undo copy is taken on show
  bool disables_scroll = false;  // the vertical scroll bar is off while shown
  // The display's cursor while the panel is shown; the cross comes back when
  // it hides.
  Qt::CursorShape display_cursor = Qt::CrossCursor;
};

// Common part: placement, the main window's controls, the display's cursor
// and the undo copy.
class ToolPanel : public QWidget {
  Q_OBJECT

 public:
  ToolPanel(PickerState& state, QWidget* main_window, const char* caption,
            const ToolPanelOptions& options);

 signals:
  // The film or the marks changed: the main window repaints.
  void changed();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void undo();
  void mark_edited();

  PickerState& state_;
  QWidget* main_window_;

 private:
  void set_main_enabled(bool on);
  bool keeps_undo_;
  bool disables_scroll_;
  Qt::CursorShape display_cursor_;
};

class TKillBox : public ToolPanel {
  Q_OBJECT

 public:
  TKillBox(PickerState& state, QWidget* main_window);

 public slots:
  void KillClick();
  void OKBtnClick();
  void UndoBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
};

class TInverseBox : public ToolPanel {
  Q_OBJECT

 public:
  TInverseBox(PickerState& state, QWidget* main_window);

 public slots:
  void InverseClick();
  void OKBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
};

class TMuteYBox : public ToolPanel {
  Q_OBJECT

 public:
  TMuteYBox(PickerState& state, QWidget* main_window);

 public slots:
  void MuteYClick();
  void OKBtnClick();
  void UndoBtnClick();

 private:
  QCheckBox* GardeChx = nullptr;
};

class TMutePBox : public ToolPanel {
  Q_OBJECT

 public:
  TMutePBox(PickerState& state, QWidget* main_window);

 public slots:
  void PolyCloseClick();
  void MutePolyClick();
  void MPolAfficheClick();
  void OKBtnClick();
  void UndoBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void show_old_polygon_label();
  QCheckBox* GardeChx = nullptr;
  QLabel* MPolAfficheTxt = nullptr;
};

}  // namespace picker
