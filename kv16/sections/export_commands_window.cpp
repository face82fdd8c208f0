#include "kv16/sections/export_commands_window.h"

#include <QString>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kv16/project/project_file.h"
#include "kv16/project/window_title.h"
#include "kv16/sections/export_delay_csv.h"
#include "kv16/sections/export_depth_file.h"
#include "kv16/sections/export_names.h"
#include "kv16/sections/export_plotrefa.h"
#include "kv16/sections/export_seisopt.h"
#include "kv16/sections/export_tomography.h"
#include "kv16/traveltime/receiver_geometry.h"
#include "platform/box_text.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "shared/associated_program.h"
#include "shared/atomic_file.h"
#include "shared/file_tests.h"
#include "shared/folders.h"
#include "shared/numbers.h"
#include "shared/station_xyz.h"

namespace kv16 {
namespace {

using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;
using korvane::qs;

constexpr const char* kEditorFailure = "Unable to lauch NOTEPAD ";
constexpr const char* kSpacingPrompt = "Enter the station spacing interval";
constexpr const char* kOffsetShots = "Do you want to use offset shots";
constexpr const char* kNewAscName = "Enter the new ASC file name ";

// Opens `path` in the desktop's text editor, the file as one argument;
// "Unable to lauch NOTEPAD " when there is none or it cannot start.
void open_in_editor(const std::string& path) {
  const std::optional<korvane::DesktopProgram> editor = korvane::text_editor();
  const bool started = editor && korvane::start_desktop_program(*editor, {qs(path)});
  if (!started) korvane::message_box(kEditorFailure, Buttons::kOk, Icon::kNone);
}

// Writes the file whole or not at all; a failure is shown (the path and the
// system's reason) and gives false.
bool write_export(const std::string& path, const std::string& bytes) {
  const korvane::Status written = korvane::write_file_atomically(path, bytes);
  if (written) return true;
  korvane::message_box(korvane::file_error_text(path, written.error()), Buttons::kOk,
                       Icon::kCritical, app_title());
  return false;
}

// Before an export writes files named after the project: each one that
// exists is asked about (korvane::confirm_replace); true when all may be
// written, false at the first No, before any of them is written.
bool may_write(std::initializer_list<std::string> paths) {
  for (const std::string& path : paths) {
    if (!korvane::confirm_replace(qs(path))) return false;
  }
  return true;
}

// Reads the project file at `path` into a project object of the export's
// own; no value, after a message, when it cannot be read.
std::optional<ProjectModel> read_copy(const std::string& path) {
  ProjectModel copy;
  const auto read = Read_Project_File(copy, path);
  if (!read) {
    korvane::message_box(korvane::file_error_text(path, read.error()), Buttons::kOk,
                         Icon::kCritical, app_title());
    return std::nullopt;
  }
  if (read.value().outcome == ProjectReadOutcome::kCancelPattern) return std::nullopt;
  return copy;
}

// The project file the user chooses for a conversion; no value on Cancel.
std::optional<std::string> choose_project(const ProjectModel& open_project) {
  korvane::FileDialogOptions dialog;
  dialog.initial_folder = qs(open_project.Project_Dir);
  dialog.title = "Korvane File selection";
  dialog.filter = "File Korvane KV5 |*.KV5|";
  dialog.file_name = "*.KV5";
  dialog.must_exist = true;
  const std::optional<QString> chosen = korvane::open_file_dialog(dialog);
  if (!chosen || chosen->isEmpty() || is_cancel_pattern(chosen->toStdString())) {
    return std::nullopt;
  }
  return chosen->toStdString();
}

// The start of a conversion: `intro` (OK/Cancel), the project file chosen
// and read into an object of the conversion's own. No value when the user
// cancelled or the file could not be read.
std::optional<ProjectModel> conversion_project(const char* intro,
                                               const ProjectModel& open_project) {
  if (korvane::message_box(intro, Buttons::kOkCancel, Icon::kNone, app_title()) != Answer::kOk) {
    return std::nullopt;
  }
  const std::optional<std::string> path = choose_project(open_project);
  if (!path) return std::nullopt;
  return read_copy(*path);
}

// Asks the station spacing until it is not 0; no value on Cancel.
// `to_hundredths`: the answer is rounded to two decimals.
std::optional<double> ask_spacing(double proposal, bool to_hundredths) {
  for (;;) {
    const std::optional<QString> answer =
        korvane::input_box(kSpacingPrompt, app_title(), qs(korvane::number_text(proposal)));
    if (!answer) return std::nullopt;
    double spacing = korvane::leading_number(answer->toStdString());
    if (to_hundredths) spacing = hundredths(spacing).value_or(spacing);
    if (spacing != 0 && std::isfinite(spacing)) return spacing;
  }
}

// A number asked with a proposal; a cancelled box gives 0.
double ask_number(const QString& prompt, const QString& proposal) {
  const std::optional<QString> answer = korvane::input_box(prompt, app_title(), proposal);
  return answer ? korvane::leading_number(answer->toStdString()) : 0.0;
}

// The pick file's name: `proposed`, or when a file of that name exists and
// the user keeps it, the name typed (relative to the project's folder). No
// value when the user gave none.
std::optional<std::string> output_name(const std::string& proposed, const std::string& other,
                                       const std::string& project_file, Icon icon) {
  if (korvane::FileExists(proposed) == 0) return proposed;
  if (korvane::message_box(qs(proposed + " already exists, overwrite ?"), Buttons::kYesNo, icon,
                           app_title()) == Answer::kYes) {
    return proposed;
  }
  const std::optional<QString> typed = korvane::input_box(kNewAscName, qs(other), {});
  if (!typed) return std::nullopt;
  const std::filesystem::path path = typed_file_path(typed->toStdString(), project_file);
  if (path.empty()) return std::nullopt;
  return path.string();
}

// The points of the delay results' XYZ file; no value, after a message
// that says why, when the file cannot be read or is not a station XYZ file.
// The export then goes on with X, Y and Z empty.
std::optional<std::vector<korvane::StationXyzPoint>> read_xyz_points(const std::string& path) {
  const QString empty = "\r\nThe XYZ file could not be read: X, Y and Z stay empty.";
  const korvane::Result<std::string> text = read_text_file(path);
  if (!text) {
    korvane::message_box(korvane::file_error_text(path, text.error()) + empty, Buttons::kOk,
                         Icon::kExclamation, app_title());
    return std::nullopt;
  }
  auto points = korvane::read_station_xyz(text.value());
  if (!points) {
    korvane::message_box(
        qs(path + ": " + points.error().detail) + " is not a line \"station, X, Y, Z\"." + empty,
        Buttons::kOk, Icon::kExclamation, app_title());
    return std::nullopt;
  }
  return std::move(points.value());
}

// True when a project is open; otherwise "No files loaded", as every
// export says without one.
bool project_loaded(const ProjectModel& model) {
  if (!model.Project_File.empty()) return true;
  korvane::message_box("No files loaded", Buttons::kOk, Icon::kCritical, app_title());
  return false;
}

}  // namespace

ExportCommands::ExportCommands(const ProjectModel& open_project, ExportHooks hooks)
    : project_(open_project), hooks_(std::move(hooks)) {}

void ExportCommands::Record_Delay_Result() {
  const ProjectModel& model = project_;
  if (model.Project_File.empty()) return;
  if (!Delays_Computed(model)) {
    korvane::message_box("First compute delays", Buttons::kOk, Icon::kCritical, app_title());
    return;
  }
  const std::string name = Delay_Csv_Name(model.Project_File);
  DelayCsvInput input;
  if (korvane::message_box(QString::fromUtf8("Do you have X,Y;T g\u00e9ophone location file ?"),
                           Buttons::kYesNo, Icon::kNone, app_title()) == Answer::kYes) {
    input.xyz.emplace();
    korvane::FileDialogOptions dialog;
    dialog.title = "XYZ text file";
    dialog.filter = "XYZ|*.txt| All|*.*|";
    dialog.filter_index = 1;
    dialog.file_name = "*.txt";
    dialog.initial_folder = qs(model.Project_Dir);
    dialog.must_exist = true;
    if (const std::optional<QString> chosen = korvane::open_file_dialog(dialog)) {
      if (std::optional<std::vector<korvane::StationXyzPoint>> points =
              read_xyz_points(chosen->toStdString())) {
        input.xyz = std::move(*points);
      }
    }
  } else {
    input.distance_cells.resize(static_cast<std::size_t>(std::max<int>(0, model.Nb_Geophones)) + 1);
    input.elevation_cells.resize(input.distance_cells.size());
    for (int j = 1; j <= model.Nb_Geophones; ++j) {
      if (hooks_.distance_cell)
        input.distance_cells[static_cast<std::size_t>(j)] = hooks_.distance_cell(j);
      if (hooks_.elevation_cell)
        input.elevation_cells[static_cast<std::size_t>(j)] = hooks_.elevation_cell(j);
    }
  }
  if (!may_write({name}) || !write_export(name, Delay_Csv_Text(model, input))) return;
  const std::optional<korvane::DesktopProgram> spreadsheet = korvane::associated_program("csv");
  const bool started = spreadsheet && korvane::start_desktop_program(*spreadsheet, {qs(name)});
  if (!started) korvane::message_box("Unable to launch EXCEL ", Buttons::kOk, Icon::kNone);
}

void ExportCommands::Rayfract_Click() {
  open_in_editor((korvane::program_folder() / "RayConvert.txt").string());
  if (korvane::message_box("Run RAYFRACT module ?", Buttons::kOkCancel, Icon::kNone, app_title()) !=
      Answer::kOk) {
    return;
  }
  if (!project_loaded(project_)) return;
  std::optional<ProjectModel> copy = read_copy(project_.Project_File);
  if (!copy) return;
  const ProjectModel& model = *copy;
  const std::optional<double> spacing = ask_spacing(Tomography_Spacing_Proposal(model), true);
  if (!spacing) return;
  const bool offsets =
      korvane::message_box(kOffsetShots, Buttons::kYesNo, Icon::kNone, app_title()) == Answer::kYes;
  const std::optional<std::string> name =
      output_name(Tomography_File_Name(model.Project_File),
                  Tomography_Other_Name(model.Project_File), model.Project_File, Icon::kNone);
  if (!name) return;
  std::vector<TomographyShot> shots;
  for (int i : Tomography_Shots(model, offsets)) {
    if (hooks_.show_shot) hooks_.show_shot(model, i);
    const double proposal = Recherche_Station_Tir(model, i, *spacing);
    const std::string prompt =
        "Enter the shot " + korvane::number_text(i) +
        " station number, distance=" + korvane::number_text(shot_value(model.Shot_Position, i));
    const std::optional<QString> answer =
        korvane::input_box(qs(prompt), app_title(), qs(korvane::number_text(proposal)));
    if (!answer) return;
    shots.push_back({.shot = i, .station = korvane::leading_number(answer->toStdString())});
  }
  if (!write_export(*name, Tomography_Text(model, shots))) return;
  open_in_editor(*name);
  korvane::message_box("ASC files for export to Rayfract have been written", Buttons::kOk,
                       Icon::kInformation, app_title());
}

void ExportCommands::PLOTREFA_CNV_Click() {
  const std::optional<ProjectModel> copy = conversion_project(
      "This module records the ASCII necessary file (ASC file) for PLOTREFA program", project_);
  if (!copy) return;
  const ProjectModel& model = *copy;
  PlotrefaOptions options;
  const std::optional<double> spacing = ask_spacing(Plotrefa_Spacing_Proposal(model), false);
  if (!spacing) return;
  options.spacing = *spacing;
  options.offset_shots =
      korvane::message_box(kOffsetShots, Buttons::kYesNo, Icon::kNone, app_title()) == Answer::kYes;
  if (Plotrefa_Asks_Distance(model)) {
    options.distance_to_add =
        ask_number("Enter the distance to add ",
                   qs(korvane::number_text(-shot_value(model.Shot_Position, 1))));
  }
  const std::optional<std::string> name = output_name(
      Plotrefa_File_Name(model.Project_File), project_stem_name(model.Project_File, "2.ASC"),
      model.Project_File, Icon::kQuestion);
  if (!name) return;
  const std::string receivers = Plotrefa_Receiver_File_Name(model.Project_File);
  if (!may_write({receivers})) return;
  if (!write_export(*name, Plotrefa_Pick_Text(model, options))) return;
  open_in_editor(*name);
  if (!write_export(receivers, Plotrefa_Receiver_Text(model, options))) return;
  open_in_editor(receivers);
  korvane::message_box("ASC files for export to Plotrefa have been written", Buttons::kOk,
                       Icon::kInformation, app_title());
}

void ExportCommands::optim_Click() {
  const std::optional<ProjectModel> copy = conversion_project(
      "This module records the 3 necessary files for SeisOpt2D program, without offset shots !",
      project_);
  if (!copy) return;
  const ProjectModel& model = *copy;
  SeisoptOptions options;
  options.distance_to_add = ask_number("Distance to add to ALL original distances", "0");
  options.elevation_to_add = ask_number("Elevation to add to ALL original elevations", "0");
  if (korvane::message_box(" Do you want to compute real distances (if there a slopes) ?",
                           Buttons::kYesNo, Icon::kNone, app_title()) == Answer::kYes) {
    // Worked out on the export's own copy, once.
    const HorizontalDistances horizontal = Horizontal_Distances(model);
    if (!horizontal.bad_receivers.empty()) {
      korvane::message_box(qs(Bad_Receivers_Message(horizontal.bad_receivers)), Buttons::kOk,
                           Icon::kCritical, app_title());
    }
    options.receiver_x = horizontal.receiver_x;
  }
  // The three files once every answer is in: a failure stops before the next.
  const SeisoptNames names = Seisopt_File_Names(model.Project_File);
  const SeisoptFiles files = Seisopt_Texts(model, options);
  if (!may_write({names.sources, names.receivers, names.observations})) return;
  if (!write_export(names.sources, files.sources)) return;
  if (!write_export(names.receivers, files.receivers)) return;
  if (!write_export(names.observations, files.observations)) return;
  for (const std::string* file : {&names.sources, &names.receivers, &names.observations}) {
    open_in_editor(*file);
  }
  korvane::message_box(qs(Seisopt_Summary(files)), Buttons::kOk, Icon::kInformation, app_title());
}

void ExportCommands::MnuDepthFile_Click() {
  const ProjectModel& model = project_;
  if (!project_loaded(model)) return;
  if (korvane::message_box(" This option will create an ASCII file (*.KVX) with\r\n"
                           " Distances (x100), elevations(x100) and all depths(x100) \r\n"
                           " below each receiver. Others software can use the data",
                           Buttons::kOkCancel, Icon::kExclamation, app_title()) != Answer::kOk) {
    return;
  }
  constexpr const char* kFailure = "Error: KVX file not recorded ";
  const std::string name = Depth_File_Name(model.Project_File);
  const korvane::Result<std::string> text = Depth_File_Text(model);
  if (!text) {
    korvane::message_box(qs(std::string(kFailure) + "\r\nReceiver " + text.error().detail +
                            ": a value beyond 327.67"),
                         Buttons::kOk, Icon::kCritical, app_title());
    return;
  }
  if (!may_write({name})) return;
  const korvane::Status written = korvane::write_file_atomically(name, text.value());
  if (!written) {
    korvane::message_box(
        kFailure + QString("\r\n") + korvane::file_error_text(name, written.error()), Buttons::kOk,
        Icon::kCritical, app_title());
  }
}

void ExportCommands::Z_shot_Click() {
  const ProjectModel& model = project_;
  if (!project_loaded(model)) return;
  const std::string name = Shot_Depth_Report_Name(model.Project_File);
  if (!may_write({name}) || !write_export(name, Shot_Depth_Report_Text(model))) return;
  open_in_editor(name);
}

void ExportCommands::DT_Click() {
  const ProjectModel& model = project_;
  if (!project_loaded(model)) return;
  if (model.Nb_Geophones <= 0) {
    korvane::message_box("No delay available !!!", Buttons::kOk, Icon::kCritical, app_title());
    return;
  }
  const std::string name = Delay_File_Name(model.Project_File);
  if (!may_write({name}) || !write_export(name, Delay_File_Text(model))) return;
  korvane::message_box(qs("delay recorded in " + name), Buttons::kOk, Icon::kInformation,
                       app_title());
}

}  // namespace kv16
