// The new-project wizard New_Project_From_SU: from one SU file holding every
// record of a spread to a saved travel-time project with the picks already
// stored in the SU headers.
//
// The SU file is written (ep and tracl renumbered) only after the geometry
// window has been accepted: a wizard stopped before that, by any of its
// questions, the SU dialog or the geometry window, leaves the file byte for
// byte as it was.

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QString>
#include <QTabWidget>
#include <QTableWidget>
#include <string>
#include <vector>

#include "kv16/project/window_title.h"
#include "kv16/project/new_project.h"
#include "kv16/project/program_state.h"
#include "kv16/project/rechinfo_window.h"
#include "kv16/record/record_page.h"
#include "kv16/sections/profile_panel.h"
#include "kv16/sections/profile_parameters_page.h"
#include "kv16/sections/seismic_profile_page.h"
#include "kv16/shell/main_window.h"
#include "kv16/traveltime/pick_grid_page.h"
#include "kv16/traveltime/travel_time_page.h"
#include "kv16/shell/project_session.h"
#include "kv16/traveltime/pick_grid.h"
#include "kv16/traveltime/receiver_geometry.h"
#include "platform/canvas_widget.h"
#include "platform/elided_text.h"
#include "platform/dialogs.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/su_file.h"

namespace kv16 {

using korvane::box_number;
using korvane::box_value;
using korvane::file_error_text;
using korvane::qs;
namespace {

using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;




}  // namespace

void MainWindow::T_Assembly_Click() {
  New_Project_From_SU();
}

void MainWindow::New_Project_From_SU() {
  const Answer converted = korvane::message_box("Did you already convert your field data to SU format",
                                                Buttons::kYesNoCancel, Icon::kNone, app_title());
  if (converted == Answer::kCancel) {
    unsetCursor();
    return;
  }
  if (converted == Answer::kNo) Start_Fieldconv();
  if (korvane::message_box("Now pick FBP ", Buttons::kYesNo, Icon::kNone, app_title()) != Answer::kYes)
    return;
  // The wizard replaces the open project: its unsaved changes are asked
  // about first, and a wizard that stops puts it back as it was.
  if (!may_discard_changes()) return;
  const ProjectModel previous_model = project_model();
  const SU_Context previous_record = su_context();
  const ProjectSession previous_session = session_;
  if (build_project_from_su()) return;
  project_model() = previous_model;
  su_context() = previous_record;
  session_ = previous_session;
  record_->show_record_name(previous_model.SU_File);
  parameters_->affiche_remark_grid();
  parameters_->show_project_values();
  profile_->show_project_values();
  pick_grid_->fill(previous_model);
  redraw_travel_time_views();
  if (korvane::file_exists(previous_model.SU_File) && previous_record.Nb_Samples > 0) {
    record_->show_traces(qs(korvane::plain_text(previous_record.First_Trace)),
                         qs(korvane::plain_text(previous_record.Last_Trace)));
  }
}

bool MainWindow::build_project_from_su() {
  // The previous project leaves memory here.
  ProjectModel& model = project_model();
  travel_->clear_chart();
  record_->clear_picture();
  model.Project_File.clear();
  model.SU_File.clear();
  Release_Project_Arrays(model);
  setCursor(Qt::ArrowCursor);
  pick_grid_->clear_grid();

  if (!record_->Load_SU_File()) return false;
  std::string su_file = model.SU_File;

  model.Project_File = new_project_path(su_file);
  Split_Project_Path(model, model.Project_File);
  if (korvane::FileExists(model.Project_File) &&
      korvane::message_box(qs(model.Project_File) + " already exists, overwrite ?", Buttons::kYesNo,
                           Icon::kNone, app_title()) == Answer::kNo) {
    korvane::FileDialogOptions dialog;
    dialog.title = "Select a new Korvane File Name";
    dialog.filter = "Fichier Korvane *.KV5";
    dialog.file_name = qs(model.Project_File);
    dialog.initial_folder = qs(model.Project_Dir);
    if (const auto chosen = korvane::save_file_dialog(dialog); chosen && !chosen->isEmpty()) {
      model.Project_File = save_as_path(chosen->toStdString());
      Split_Project_Path(model, model.Project_File);
    }
  }

  Settings& options = settings();
  if (options.Geophone_Spacing == 0) options.Geophone_Spacing = 5;
  const auto spacing = korvane::input_box("Enter geophone spacing", app_title(),
                                          qs(korvane::plain_text(options.Geophone_Spacing)));
  options.Geophone_Spacing = spacing ? korvane::leading_number(spacing->toStdString()) : 0;
  if (options.Geophone_Spacing == 0) return false;

  RechinfoInputs inputs;
  inputs.su_file = qs(su_file);
  inputs.geophone_spacing = options.Geophone_Spacing;
  inputs.shot_geometry_valid = model.Shot_Geometry_Valid;
  RechinfoWindow rechinfo(inputs, this);
  rechinfo.exec();
  // Cancel and the close box stop the wizard: the SU file is still untouched.
  if (rechinfo.outcome() != RechinfoOutcome::kAccepted) return false;
  const GeometryAnswer geometry = rechinfo.answer();
  if (auto checked = check_geometry_answer(geometry); !checked) {
    korvane::message_box(kTooManyShotsText, Buttons::kOk, Icon::kCritical, app_title());
    return false;
  }
  // "Another SU" in the geometry window: the line is that file, for the
  // record, the renumbering, the picks and the project's name.
  if (const std::string chosen = rechinfo.su_file().toStdString(); chosen != su_file) {
    const bool derived_name = model.Project_File == new_project_path(su_file);
    if (!record_->Load_SU_File(chosen)) return false;
    su_file = model.SU_File;
    if (derived_name) {
      model.Project_File = new_project_path(su_file);
      Split_Project_Path(model, model.Project_File);
    }
  }
  options.Geophone_Spacing = geometry.geophone_spacing;

  // The geometry is accepted: renumber the SU headers and read their picks.
  const SU_Context& context = su_context();
  const int channels =
      context.Channels_Per_Record > 0 ? context.Channels_Per_Record : geometry.nb_geophones;
  std::vector<int16_t> fbp_words;
  {
    auto file = korvane::SuFile::open(su_file, korvane::FileAccess::kReadWrite);
    korvane::Status done = file ? renumber_records(*file, channels)
                                : korvane::Status(korvane::Failure{file.error()});
    if (!done) {
      korvane::message_box(file_error_text(su_file, done.error()), Buttons::kOk,
                           Icon::kExclamation, app_title());
      return false;
    }
    const PickFillCheck check = check_pick_fill(file->trace_count(), geometry.nb_shots,
                                                geometry.nb_geophones, channels);
    if (!check.enough_traces) {
      korvane::message_box(qs(su_file) + " lacks " + qs(korvane::plain_text(
                                                         static_cast<double>(check.missing_traces))) +
                               " traces for the shots and geophones: their picks stay empty",
                           Buttons::kOk, Icon::kExclamation, app_title());
    }
    if (!check.geophones_match_channels) {
      korvane::message_box("The number of geophones differs from the number of channels of a record",
                           Buttons::kOk, Icon::kExclamation, app_title());
    }
    auto words = read_fbp_words(*file, static_cast<int64_t>(geometry.nb_shots) *
                                           static_cast<int64_t>(geometry.nb_geophones));
    if (!words) {
      korvane::message_box(file_error_text(su_file, words.error()), Buttons::kOk,
                           Icon::kExclamation, app_title());
      return false;
    }
    fbp_words = std::move(*words);
  }

  if (auto built = build_new_project(model, geometry, fbp_words); !built) {
    korvane::message_box(file_error_text(su_file, built.error()), Buttons::kOk,
                         Icon::kExclamation, app_title());
    return false;
  }
  session_.mark_created();
  parameters_->affiche_remark_grid();
  parameters_->show_project_values();
  profile_->show_project_values();
  model.SU_File = su_file;
  profile_->set_explosion_depth_text(qs(korvane::plain_text(geometry.shot_depth)));
  // The receivers take the elevations of the shots around them before the
  // grid shows them and the project is first saved.
  Update_Receiver_Elevations(model);
  pick_grid_->fill(model);
  SSTab1_->setCurrentIndex(1);

  record_->show_traces("1", qs(korvane::plain_text(channels)));

  Save_Project_As();
  redraw_travel_time_views();
  travel_->set_chart_cursor(Qt::CrossCursor);

  long picks_sum = 0;
  for (int16_t word : fbp_words) picks_sum += word > 0 ? word : 0;
  if (picks_sum == 0) {
    SSTab1_->setCurrentIndex(2);
    korvane::message_box(
        "Now you must pick FBP on screen, the Travel Time will be build automatically",
        Buttons::kOk, Icon::kInformation, app_title());
  } else {
    SSTab1_->setCurrentIndex(0);
    korvane::message_box("You can correct any FBP on FIELD RECORD Pannel", Buttons::kOk,
                         Icon::kInformation, app_title());
  }
  return true;
}

}  // namespace kv16
