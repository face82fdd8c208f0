#pragma once
// The "First break times" page of kv16's main window: the pick grid
// `Buildgrid`, where the user reads and types the picks in ms. The page's
// other half, the line's profile, belongs to the sections and is placed
// beside the grid by the frame.

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "kv16/traveltime/first_break_shift.h"
#include "sutools/pipeline.h"

class QPushButton;
class QTableWidget;

namespace kv16 {

struct ProjectModel;

// What the page asks of the frame: the project's backup and its write
// (the frame's guarded write), the redraw of the travel-time views, the
// record shown on the "Field Record" page (its indicator text, Text12) and
// the location of a missing record. A hook left empty fails (a backup or
// write) or does nothing.
struct PickGridFrameHooks {
  std::function<bool()> backup_project;
  std::function<bool()> write_project;
  // The travel-time views and the line profile drawn again from the model.
  std::function<void()> redraw;
  // The line profile beside the grid drawn again from the model.
  std::function<void()> redraw_profile;
  std::function<std::string()> record_text;
  std::function<bool()> locate_record;
  std::function<bool()> save_project_as;
  std::function<void(int)> show_tab;
  // The record was rewritten (a shot removed or stacked): read it again.
  std::function<void()> reload_record;
};

class PickGridPage : public QWidget {
  Q_OBJECT

 public:
  explicit PickGridPage(QWidget* parent = nullptr);

  // The grid, for the chart that refills it after the curves and the
  // windows that edit the picks.
  QTableWidget* grid() { return Buildgrid_; }
  // Fills the grid from `model`, its change handler quiet, and fits its
  // width to the tab control that holds the page (fit_width).
  void fill(const ProjectModel& model);
  // Leaves one empty cell, its change handler quiet.
  void clear_grid();
  // Widens the grid, within `page_width`, to show its columns up to the
  // elevation column whole; where the page has no room for that, narrows
  // the shot and receiver columns to fit, never below their texts.
  void fit_width(int page_width);
  // Room, in pixels, that controls placed right of the grid's buttons keep
  // when the grid widens.
  void set_side_room(int pixels) { side_room_ = pixels; }

  // A cell edited: the grid's picks go into the project.
  void Buildgrid_Change(int row, int column);
  // The grid's focus left a cell (to another cell or out of the grid): after
  // an edit the line profile is drawn again, once.
  void Buildgrid_LostFocus();

  void set_frame_hooks(PickGridFrameHooks hooks) { hooks_ = std::move(hooks); }

  // A double click on a shot's column (its heading or first receiver) asks
  // to remove the shot.
  void Buildgrid_DblClick();
  // Removes shot s (1 .. Nb_Shots) from its record, the project and the
  // grid: backup, record rewritten, model shifted, project written, redraw.
  // False, with nothing changed and a message, when a step before the
  // project write fails or s is the project's only shot.
  bool Remove_Colonne(int shot);
  // "Load FBP from SU header": the record's fbp words into the pick cells,
  // all set with the change handler quiet, then read into the project once
  // and the views drawn once.
  void Command20_Click();
  // "FB Shift": a range of channels of the record on show moved in time.
  void Command16_Click();
  // "Save and  display the Korvane file": the grid into the project, the
  // views redrawn, the project saved under a chosen name, the chart shown.
  void Command2_Click();
  // "Stack shots": adjacent shots of one shot point added into one record.
  void Command1_Click();
  // Where the Seismic Unix tools are found.
  void set_tool_options(sutools::ToolScriptOptions options) { tool_options_ = std::move(options); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // The fbp words moved by "FB Shift", for the record's pick marks.
  void first_breaks_shifted(const std::vector<kv16::FbpMove>& moves);
  // The first save-and-display has run (what asks for saved data first may
  // be enabled).
  void saved_and_displayed();

 private:
  // Keeps the buttons right of the grid, whatever its width.
  void place_buttons();
  // Pixels the widest text of the shot and receiver columns needs.
  int narrowest_value_column() const;

  QTableWidget* Buildgrid_ = nullptr;
  QPushButton* Command20_ = nullptr;
  QPushButton* Command16_ = nullptr;
  QPushButton* Command2_ = nullptr;
  QPushButton* Command1_ = nullptr;
  sutools::ToolScriptOptions tool_options_;
  PickGridFrameHooks hooks_;
  int side_room_ = 0;
  // A cell was edited since the profile was last drawn for an edit.
  bool edited_ = false;
};

}  // namespace kv16
