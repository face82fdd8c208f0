#pragma once
// The "Field Record" page of kv16's main window: the record picture `ecran`
// with its time scale `echelle3`, the size grid, the record scroll bar, the
// record controls, the trace time shift and the mouse and keys on the
// record. Loading and drawing follow the rules of kv16/record; the page
// works on kv16's program-wide state (program_state.h) and tells the frame,
// through its signals, what it cannot do itself.

#include <QPoint>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kv16/record/record_mouse.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace korvane {
class CanvasWidget;
class ElidedLabel;
}  // namespace korvane

namespace kv16 {

class RecordDrawer;
struct RecordGeometry;

class RecordPage : public QWidget {
  Q_OBJECT

 public:
  explicit RecordPage(QWidget* parent = nullptr);
  ~RecordPage() override;

  // The display modes and the time shifts, as start-up lists them.
  void fill_lists();

  // --- What the frame asks of the page ------------------------------------
  // The first and last trace of the window on show (Text9, Text10).
  int first_trace() const;
  int last_trace() const;
  // The record box's text (Text12).
  QString record_label() const;
  // The SU path shown over the record (Label16).
  QString record_name() const;
  void show_record_name(const std::string& path);
  // Sets the trace window's boxes and redraws the record.
  void show_traces(const QString& first, const QString& last);
  // Moves the record scroll bar, which shows that record.
  void go_to_record(int record);
  // Clears the record picture.
  void clear_picture();
  // The middle of the record picture, in screen coordinates.
  QPoint picture_middle() const;
  // True while the automatic-picking window is open: a press then gives it
  // its earliest time.
  bool breakfind_open() const { return breakfind_open_; }
  void set_breakfind_open(bool open) { breakfind_open_ = open; }
  // The mouse state of the record, for the menus that set it and for tests.
  RecordMouseState& record_mouse() { return record_mouse_; }

  // --- Loading and drawing (record_page.cpp) -------------------------------
  // The one redraw of the record: copies Text9, Text10, HScroll2 and the
  // sample window into su_context() and draws the size grid, the traces with
  // their picks and the time scale of SU_File.
  void Display_Field_Record();
  // Lets the user choose an SU file (no dialog when `path` is given), reads
  // its geometry, numbers it when needed and shows its first record. False
  // when the user stopped or the file was refused (then nothing is drawn).
  bool Load_SU_File(const std::optional<std::string>& path = std::nullopt);
  // Finds the project's SU file (asking for another when it is missing) and
  // shows the record; false when none is shown.
  bool Locate_SU_File();
  // After a trace extraction: the extracted file becomes the record shown.
  void show_extracted_record(const std::string& path);

  // --- The record controls (record_page.cpp) -------------------------------
  void HScroll2_Change(int value);
  void Command23_Click();  // next shot
  void Command24_Click();  // previous shot
  void Command21_Click();  // refresh, no zoom
  void Command4_Click();   // zoom armed
  void Command17_Click();  // unzoom
  void Command18_Click();  // load a new SU file
  void Picture3_Click();   // load a new SU file, the picture beside Command18
  // Something dragged over Frame6: with the travel-time marks on and a
  // travel time chosen, the record's window again and the record drawn.
  void Frame6_DragOver();
  void Command10_Click();  // gain x 0.75
  void Command15_Click();  // gain x 2
  void Command25_Click();  // reverse polarity
  void Check3_Click();
  void clip_Click();
  void Combo1_Click();
  void Check6_Click();
  void Text11_Change();
  void Text21_KeyDown();
  // Leaving the station boxes: writes ep / tracl only when the user edited them.
  void Text13_Validate();
  void Text18_Validate();
  // A press on the size grid at x pixels from its left edge.
  void size_grid_MouseDown(Qt::MouseButton button, int x);
  // The pointer over the size grid at x pixels: its tool tip names the
  // column (Size_Grid_Column, 1 for the first trace), which becomes current.
  void size_grid_MouseMove(int x);
  void Picture5_Click();

  // --- Mouse and keys on the record, trace time shift
  //     (record_page_mouse.cpp) ---------------------------------------------
  // Positions are user units of the picture: x trace band, y sample.
  void ecran_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
  void ecran_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, double x, double y);
  void ecran_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
  // `key`: Qt::Key value.
  void ecran_KeyDown(int key, Qt::KeyboardModifiers shift);
  void ecran_Resize();
  void echelle3_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
  void echelle3_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, double x,
                          double y);
  void echelle3_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
  void Shift_Traces();
  void Combo6_Click();
  void Label22_Click();

 signals:
  // A hand pick, a killed trace or a time shift changed the picks: the
  // travel-time views are drawn again.
  void picks_changed();
  // The record's path or its picks changed in the open project, which is
  // written to its file.
  void project_save_requested();
  // A right press while the automatic-picking window is open: the pressed
  // time, cut to a tenth of a millisecond, for its earliest-break box.
  void breakfind_time_pressed(const QString& text);

 private:
  void build_controls();
  void build_record_controls();
  void build_record_mouse();
  void place_record_controls();
  void set_record_window(int record);
  void Fill_Size_Grid();
  void Draw_Record_Traces();
  void Draw_Record_Picks();
  void Draw_Record_Time_Scale();
  // Reads the geometry of `path` and, with `number_when_needed`, asks the
  // recording-time and numbering questions and numbers the file; only then
  // sets SU_File, SU_File_Unfiltered, the record context, Label16 and the
  // trace window. False (with its message shown, or after the user's No or
  // Cancel) when the load stopped: nothing of the record on screen changed.
  bool read_record_file(const std::string& path, bool number_when_needed);
  // The questions of a new load and the numbering of an unnumbered file;
  // false when the user stopped or the numbering failed (its message shown).
  bool ask_and_number(const std::string& path, RecordGeometry& geometry);
  RecordWindow record_on_screen() const;
  RecordModes record_modes() const;
  PickCell pick_cell_of(int64_t trace) const;
  // Writes the pick into the files and Picks and redraws; a refusal is shown.
  void store_hand_pick(int64_t trace, double time_ms);
  void kill_trace(int64_t trace);
  void reverse_at(double x);
  void release_spectrum(double x, double y);
  void release_zoom(double x, double y);
  void draw_rubber_band(korvane::CanvasWidget* picture, double x1, double y1, double x2, double y2,
                        uint32_t fill, uint32_t outline);

  korvane::CanvasWidget* ecran_ = nullptr;
  korvane::CanvasWidget* echelle3_ = nullptr;
  QTableWidget* size_grid_ = nullptr;
  QScrollBar* HScroll2_ = nullptr;
  QLineEdit* Text9_ = nullptr;
  QLineEdit* Text10_ = nullptr;
  QComboBox* Combo1_ = nullptr;
  QComboBox* Combo6_ = nullptr;

  std::unique_ptr<RecordDrawer> record_drawer_;
  QWidget* record_bar_ = nullptr;
  korvane::ElidedLabel* Label16_ = nullptr;
  QLineEdit* Text11_ = nullptr;
  QLineEdit* Text12_ = nullptr;
  QLineEdit* Text13_ = nullptr;
  QLineEdit* Text18_ = nullptr;
  QLineEdit* Text21_ = nullptr;
  QCheckBox* Check2_ = nullptr;
  QCheckBox* Check3_ = nullptr;
  QCheckBox* clip_ = nullptr;
  QCheckBox* Check6_ = nullptr;
  QCheckBox* Check7_ = nullptr;
  QPushButton* Command4_ = nullptr;
  QPushButton* Command10_ = nullptr;
  QPushButton* Command15_ = nullptr;
  QPushButton* Command17_ = nullptr;
  QPushButton* Command18_ = nullptr;
  QPushButton* Picture3_ = nullptr;
  QFrame* Frame6_ = nullptr;
  QPushButton* Command21_ = nullptr;
  QPushButton* Command23_ = nullptr;
  QPushButton* Command24_ = nullptr;
  QPushButton* Command25_ = nullptr;
  QPushButton* Picture5_ = nullptr;
  // True once the user typed into the station box since the last redraw.
  bool Text13_edited_ = false;
  bool Text18_edited_ = false;

  // Mouse on the record and the time shift.
  RecordMouseState record_mouse_;
  QCheckBox* Check16_ = nullptr;
  QPushButton* Label22_ = nullptr;
  bool breakfind_open_ = false;
};

}  // namespace kv16
