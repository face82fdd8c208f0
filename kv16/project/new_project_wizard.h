#pragma once
// The new-project wizard New_Project_From_SU: from one SU file holding every
// record of a spread to a project with the picks already stored in the SU
// headers. It asks its questions, has the record page load the file, shows
// the geometry window `rechinfo`, renumbers the SU headers once the geometry
// is accepted, builds the project from the fbp words (new_project.h) and has
// the frame save it beside the SU file.
//
// A wizard that stops, at any step after the open project was given up,
// puts back the project model, the record context and what the frame shows
// of them, and writes back the trace headers of every SU file it loaded
// (the load numbers an unnumbered file): the SU files stay byte for byte as
// they were. A wizard that ends does the same for a file it loaded and then
// left for another ("Another SU" in the geometry window).
//
// A proposed project name whose overwrite the user declined, with no other
// name chosen, leaves the project without a path: nothing is written over
// the existing file, and the next save asks for a name.
//
// The frame builds the class once and lends it what belongs to the frame and
// its pages through NewProjectHooks; every hook must be set.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kv16/project/new_project.h"

class QWidget;

namespace kv16 {

struct ProjectModel;

struct NewProjectHooks {
  // Starts the SEG-2 converter fieldconv (No to the first question).
  std::function<void()> start_fieldconv;
  // Asks about the open project's unsaved changes; false when the user
  // cancelled (the wizard then stops, nothing changed).
  std::function<bool()> may_discard_changes;
  // Clears the travel-time chart, the record picture and the pick grid.
  std::function<void()> clear_views;
  // The record page's SU file dialog; no value when the user cancelled.
  std::function<std::optional<std::string>()> choose_su_file;
  // The record page's load of the file: geometry, numbering when the file is
  // not numbered, first record shown. False when it stopped or refused the
  // file (its message shown).
  std::function<bool(const std::string&)> load_su_file;
  // The project the wizard built is the open one, created in this run: no
  // file holds it yet.
  std::function<void()> project_created;
  // The profile labels and the boxes of the "Profile parameters" page and of
  // the profile panel show the model's values.
  std::function<void()> show_project_values;
  // The shot-depth box of the profile panel (its change handler runs).
  std::function<void(const QString&)> set_explosion_depth_text;
  // Gives the receivers the elevations of the shots around them
  // (Update_Receiver_Elevations), before the grid shows them.
  std::function<void(ProjectModel&)> update_receiver_elevations;
  // The pick grid shows the model.
  std::function<void()> fill_pick_grid;
  // The SU path over the record (Label16).
  std::function<void(const std::string&)> show_record_name;
  // The record page's trace window (Text9, Text10), then the record drawn.
  std::function<void(const QString& first, const QString& last)> show_traces;
  std::function<void(int)> show_tab;
  // The frame's Save As; false when the user cancelled or the write failed.
  std::function<bool()> save_project_as;
  std::function<void()> redraw_travel_times;
  std::function<void(Qt::CursorShape)> set_chart_cursor;
};

class NewProjectWizard : public QObject {
  Q_OBJECT

 public:
  // The boxes, the dialogs and the geometry window belong to `frame`, whose
  // pointer the wizard also sets.
  NewProjectWizard(NewProjectHooks hooks, QWidget* frame);

 public slots:
  // "New travel time" (T_Assembly), the toolbar's "kv4" and the splash
  // window's "Start a new profile".
  void New_Project_From_SU();

 private:
  // The wizard's work once the open project may be replaced; false when it
  // stopped, the caller then puts the previous project back.
  bool build_project_from_su();
  // Keeps the trace headers of `su_file`, then has the record page load it.
  bool load_kept(const std::string& su_file);
  // The project file beside `su_file`, asking before an existing one is
  // overwritten; empty when the user declined and chose no other name.
  std::string project_path_for(const std::string& su_file);
  // Writes back the kept headers, the last kept first, but those of
  // `line_file` (the project's SU file; empty: none is kept as it is now).
  void restore_su_files(const std::string& line_file);

  NewProjectHooks hooks_;
  QWidget* frame_;
  // The SU files loaded in this run of the wizard, as they were.
  std::vector<SuHeaderCopy> kept_;
};

}  // namespace kv16
