#pragma once
// The automatic-picking window `Breakfind` ("Automatic Picking", class
// Breakfind): the picking parameters of the record that the main window shows,
// the scroll bar that sets the minimum amplitude and runs one picking pass on
// every change, and the Info, "Reset FBP", Save and "Undo last pass" buttons.
// Modeless and topmost while open.
//
// Every pass and every reset keeps the record's picks as they were before it
// (PickHistory); "Undo last pass" puts back the picks of the newest one in
// the SU file, in Picks and in the grid, one pass a press, back to the picks
// the record had before the first pass since the window was opened.
//
// The window reads the SU file and the record geometry from the program-wide
// state (project_model().SU_File, su_context()); what it needs of the main
// window comes through BreakfindHooks, so that this target does not depend on
// the main window's.

#include <QWidget>

#include <cstdint>
#include <functional>

#include "kv16/autopick/automatic_picking.h"
#include "kv16/autopick/automatic_picks.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace kv16 {

// The first and last trace (file numbering, from 1) of the record on screen.
struct RecordTraces {
  int64_t first = 0;
  int64_t last = 0;
};

// What the window asks of the main window. Every hook may be empty (then it
// does nothing, or gives 0 / an empty text).
struct BreakfindHooks {
  // Text9 / Text10 of the main window.
  std::function<RecordTraces()> record_traces;
  // Text12: the record and field record numbers of the displayed record.
  std::function<QString()> record_label;
  // Drag_X1: the position of the last right-button press on the record.
  std::function<double()> reference_press;
  // After the fbp words and Picks changed: fill the pick grid, redraw the
  // travel times and the record.
  std::function<void()> picks_changed;
  // Save: writes the project file; false when it failed (its box shown).
  std::function<bool()> save_project;
  // The window was unloaded (Breakfind_Open = False).
  std::function<void()> unloaded;
  // A press on the window's own surface: the main window shows its
  // "Field Record" tab.
  std::function<void()> surface_pressed;
};

class Breakfind : public QWidget {
  Q_OBJECT

 public:
  explicit Breakfind(BreakfindHooks hooks, QWidget* parent = nullptr);

  // Puts every box back to its start value and makes the window topmost; the
  // opener shows it afterwards.
  void Form_Load();
  // Hides the window, makes it ordinary again and tells the main window.
  void Form_Unload();

  // The parameters of a run as the boxes hold them now.
  BreakfindParams params_from_boxes() const;

 public slots:
  // One picking pass over the displayed record, then the smoothing, the
  // grid refresh and the redraws.
  void Pick_auto();
  void HScroll4_Change(int value);
  void Text51_Change();
  void Command1_Click();  // Info
  void Command2_Click();  // Reset FBP
  void Command3_Click();  // Save
  void Command4_Click();  // Undo last pass
  // A right press on the record gave the earliest first break: Text55.
  void set_earliest_time(const QString& text);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void build_controls();
  // Picks of the record's traces only, from their fbp words, then the redraws.
  void refresh_picks(const korvane::SuFile& file, const RecordTraces& traces);
  // Undo is offered while a pass or a reset is kept.
  void update_undo();

  BreakfindHooks hooks_;
  RecordBuffer buffer_;
  QLineEdit* Text51_ = nullptr;
  QLineEdit* Text56_ = nullptr;
  QLineEdit* Text55_ = nullptr;
  QLineEdit* Text54_ = nullptr;
  QLineEdit* Text53_ = nullptr;
  QLineEdit* Text57_ = nullptr;
  QLineEdit* Text3_ = nullptr;
  QScrollBar* HScroll4_ = nullptr;
  QCheckBox* Check2_ = nullptr;
  QCheckBox* Check3_ = nullptr;
  QLineEdit* Text1_ = nullptr;
  QLineEdit* Text2_ = nullptr;
  QPushButton* Command1_ = nullptr;
  QPushButton* Command2_ = nullptr;
  QPushButton* Command3_ = nullptr;
  QPushButton* Command4_ = nullptr;
  PickHistory history_;
  bool unloading_ = false;
};

// The text of the Info button.
QString breakfind_info_text();

}  // namespace kv16
