#include "kv16/project/new_project_wizard.h"

#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "kv16/project/line_geometry_window.h"
#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "platform/box_text.h"
#include "platform/dialogs.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/su_file.h"

namespace kv16 {

using korvane::Answer;
using korvane::Buttons;
using korvane::file_error_text;
using korvane::Icon;
using korvane::qs;

NewProjectWizard::NewProjectWizard(NewProjectHooks hooks, QWidget* frame)
    : QObject(frame), hooks_(std::move(hooks)), frame_(frame) {
  setObjectName("NewProjectWizard");
}

void NewProjectWizard::New_Project_From_SU() {
  const Answer converted =
      korvane::message_box("Did you already convert your field data to SU format",
                           Buttons::kYesNoCancel, Icon::kNone, app_title());
  if (converted == Answer::kCancel) {
    frame_->unsetCursor();
    return;
  }
  if (converted == Answer::kNo) hooks_.start_fieldconv();
  if (korvane::message_box("Now pick FBP ", Buttons::kYesNo, Icon::kNone, app_title()) !=
      Answer::kYes)
    return;
  // The wizard replaces the open project: its unsaved changes are asked
  // about first, and a wizard that stops puts it back as it was.
  if (!hooks_.may_discard_changes()) return;
  const ProjectModel previous_model = project_model();
  const SU_Context previous_record = su_context();
  kept_.clear();
  const bool built = build_project_from_su();
  // A stopped wizard puts every file back; a finished one the files it
  // loaded but left for another ("Another SU").
  restore_su_files(built ? project_model().SU_File : std::string());
  kept_.clear();
  if (built) return;
  project_model() = previous_model;
  su_context() = previous_record;
  hooks_.show_record_name(previous_model.SU_File);
  hooks_.show_project_values();
  hooks_.fill_pick_grid();
  hooks_.redraw_travel_times();
  if (korvane::file_exists(previous_model.SU_File) && previous_record.Nb_Samples > 0) {
    hooks_.show_traces(qs(korvane::plain_text(previous_record.First_Trace)),
                       qs(korvane::plain_text(previous_record.Last_Trace)));
  }
}

bool NewProjectWizard::load_kept(const std::string& su_file) {
  // A file that cannot be read is refused by the load, which says why.
  if (auto copy = copy_su_headers(su_file)) kept_.push_back(std::move(*copy));
  return hooks_.load_su_file(su_file);
}

void NewProjectWizard::restore_su_files(const std::string& line_file) {
  for (auto kept = kept_.rbegin(); kept != kept_.rend(); ++kept) {
    if (!line_file.empty() && kept->file == std::filesystem::path(line_file)) continue;
    if (auto restored = restore_su_headers(*kept); !restored) {
      korvane::message_box(file_error_text(kept->file.string(), restored.error()) +
                               ": its trace headers could not be put back as they were",
                           Buttons::kOk, Icon::kExclamation, app_title());
    }
  }
}

std::string NewProjectWizard::project_path_for(const std::string& su_file) {
  ProjectModel& model = project_model();
  std::string path = new_project_path(su_file);
  Split_Project_Path(model, path);
  if (!korvane::FileExists(path) ||
      korvane::message_box(qs(path) + " already exists, overwrite ?", Buttons::kYesNo, Icon::kNone,
                           app_title()) != Answer::kNo) {
    return path;
  }
  korvane::FileDialogOptions dialog;
  dialog.title = "Select a new Korvane File Name";
  dialog.filter = "Fichier Korvane *.KV5";
  dialog.file_name = qs(path);
  dialog.initial_folder = qs(model.Project_Dir);
  const auto chosen = korvane::save_file_dialog(dialog);
  // The overwrite was declined: without another name the project has no
  // file to be written to, and the save asks for one.
  if (!chosen || chosen->isEmpty()) return {};
  path = save_as_path(chosen->toStdString());
  Split_Project_Path(model, path);
  return path;
}

bool NewProjectWizard::build_project_from_su() {
  // The previous project leaves memory here.
  ProjectModel& model = project_model();
  hooks_.clear_views();
  model.Project_File.clear();
  model.SU_File.clear();
  Release_Project_Arrays(model);
  frame_->setCursor(Qt::ArrowCursor);

  const std::optional<std::string> first_file = hooks_.choose_su_file();
  if (!first_file || first_file->empty() || !load_kept(*first_file)) return false;
  std::string su_file = model.SU_File;
  model.Project_File = project_path_for(su_file);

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
  RechinfoWindow rechinfo(inputs, frame_);
  rechinfo.exec();
  // Cancel and the close box stop the wizard.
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
    if (!load_kept(chosen)) return false;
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
    korvane::Status done =
        file ? renumber_records(*file, channels) : korvane::Status(korvane::Failure{file.error()});
    if (!done) {
      korvane::message_box(file_error_text(su_file, done.error()), Buttons::kOk, Icon::kExclamation,
                           app_title());
      return false;
    }
    const PickFillCheck check =
        check_pick_fill(file->trace_count(), geometry.nb_shots, geometry.nb_geophones, channels);
    if (!check.enough_traces) {
      korvane::message_box(qs(su_file) + " lacks " +
                               qs(korvane::plain_text(static_cast<double>(check.missing_traces))) +
                               " traces for the shots and geophones: their picks stay empty",
                           Buttons::kOk, Icon::kExclamation, app_title());
    }
    if (!check.geophones_match_channels) {
      korvane::message_box(
          "The number of geophones differs from the number of channels of a record", Buttons::kOk,
          Icon::kExclamation, app_title());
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
    korvane::message_box(file_error_text(su_file, built.error()), Buttons::kOk, Icon::kExclamation,
                         app_title());
    return false;
  }
  hooks_.project_created();
  hooks_.show_project_values();
  model.SU_File = su_file;
  hooks_.set_explosion_depth_text(qs(korvane::plain_text(geometry.shot_depth)));
  // The receivers take the elevations of the shots around them before the
  // grid shows them and the project is first saved.
  hooks_.update_receiver_elevations(model);
  hooks_.fill_pick_grid();
  hooks_.show_tab(1);

  hooks_.show_traces("1", qs(korvane::plain_text(channels)));

  hooks_.save_project_as();
  hooks_.redraw_travel_times();
  hooks_.set_chart_cursor(Qt::CrossCursor);

  long picks_sum = 0;
  for (int16_t word : fbp_words) picks_sum += word > 0 ? word : 0;
  if (picks_sum == 0) {
    hooks_.show_tab(2);
    korvane::message_box(
        "Now you must pick FBP on screen, the Travel Time will be build automatically",
        Buttons::kOk, Icon::kInformation, app_title());
  } else {
    hooks_.show_tab(0);
    korvane::message_box("You can correct any FBP on FIELD RECORD Pannel", Buttons::kOk,
                         Icon::kInformation, app_title());
  }
  return true;
}

}  // namespace kv16
