#pragma once
// Opening, saving, backing up and restoring kv16's project, on the project
// model alone: the window layer asks the questions and shows the messages,
// these functions do the work and say what happened.
//
// Side files are named from the project path by replacing the extension of
// its file name only (the folders are never touched) and found without
// regard to case: "/d/Line.1/LINE1.KV5" has the backup "/d/Line.1/LINE1.bak",
// or "/d/Line.1/line1.BAK" when that file is already there.

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/project/project_model.h"
#include "kv16/project/settings_file.h"
#include "kv16/record/record_load.h"
#include "shared/result.h"

namespace kv16 {

// The longest project path accepted: what the settings file keeps whole.
inline constexpr std::size_t kMaxProjectPathLength = kSettingsPathBuffer - 1;

// Whether `path` may be opened as a project: kOutOfRange when it is longer
// than kMaxProjectPathLength, kInvalidArgument when its last three
// characters are not "KV5" in any case, kNotFound when no such file exists
// (korvane::FileExists). The detail is the path.
korvane::Status check_project_path(std::string_view path);

// True when the file exists and its owner may not write it.
bool is_read_only(const std::filesystem::path& path);
// Gives the owner the right to write the file (the old "clear all
// attributes"). kWriteFailed with the path when that is refused.
korvane::Status make_writable(const std::filesystem::path& path);

// Renames the project file at `path` to the path with its first blank
// removed, and with it the side files of the project that exist (found
// without regard to case): the GRM file, the backup and the notes file, each
// losing the first blank of its name. Gives the new project path. Nothing is
// renamed (the error's detail says why, as a sentence for the user's box):
// kInvalidArgument when the path holds no blank; kWriteFailed when a file
// of a new name is there already (for a side file, in any case) or a rename
// fails, as for a blank in a folder's name whose folder without it is
// missing; the files renamed before a failed rename get their names back.
korvane::Result<std::string> remove_first_blank(const std::string& path);

// The backup of a project file: the existing side file ".bak" of any case, or
// the project path with its extension replaced by ".bak".
std::filesystem::path backup_file_name(const std::filesystem::path& project_file);

// Backup_Project: copies the project file over its backup, through a
// temporary file, so that a failed copy leaves the old backup whole.
// kNotFound when the project file is missing, the errors of the write else.
korvane::Status Backup_Project(const std::filesystem::path& project_file);

// The record of an opened project: SU_File when that file exists (found
// without regard to case), else the project's side file ".su" when it
// exists; no value when neither does.
std::optional<std::string> existing_record_file(const ProjectModel& model);

// The record that start-up with a command line displays: the existing record
// of existing_record_file, else the derived ".su" name of the project, which
// then names no file.
std::string command_line_record_file(const ProjectModel& model);


struct OpenReport {
  bool backup_made = false;
  // The GRM file was there and read.
  bool grm_read = false;
  // The GRM file was there but could not be read; the GRM table stays empty.
  std::optional<korvane::Error> grm_error;
  // The lines of the project file read with a guess (Read_Project_File's
  // warnings: the first kReportedDoubtfulLines), and how many there were.
  std::vector<ProjectWarning> project_warnings;
  int doubtful_lines = 0;
};

// The one box after an open that read lines with a guess: the path, each
// reported line with its doubt and text, how many more lines there were, and
// the advice to check the project before saving. Empty when no line was
// doubtful.
std::string open_warning_text(std::string_view path, const OpenReport& report);

// Open_Project: reads the project file at `path` into `model`. The path is
// checked first (check_project_path), then the file is read into a copy of
// the model with its arrays released; only when that succeeds does the copy
// replace the model, so a refused or failed open leaves the model, its paths
// included, as it was. On success Project_File, Project_Dir and Project_Name
// name the file, SU_File is the existing record (existing_record_file; the
// stored path stays when there is none), SU_File_Unfiltered is set from it,
// the backup is made (Backup_Project) and the GRM file is read when it
// exists. Errors: those of check_project_path, then those of
// Read_Project_File.
korvane::Result<OpenReport> Open_Project(ProjectModel& model, std::string_view path);

// Name of the file written when a Save As fails.
inline constexpr std::string_view kEmergencyFileName = "ERROR.KV5";

// Writes the project to `folder`/ERROR.KV5, making the folder when it is
// missing, and gives that path.
korvane::Result<std::filesystem::path> emergency_save(const ProjectModel& model,
                                                      const std::filesystem::path& folder);

// Where a backup restore keeps the project file it replaces: the project
// path with ".old" appended ("LINE1.KV5.old").
std::filesystem::path replaced_copy_name(const std::filesystem::path& project_file);

struct RestoreReport {
  // The replaced project file's copy; no value when there was no project file.
  std::optional<std::filesystem::path> kept_copy;
};

// Copies `backup` over `project_file` through a temporary file, after the
// old project file (when there is one) was copied to replaced_copy_name.
// kNotFound when the backup is missing; kInvalidArgument when the two paths
// name the same file; the write errors else. Nothing is replaced when the
// copy of the old file fails.
korvane::Result<RestoreReport> restore_backup(const std::filesystem::path& project_file,
                                              const std::filesystem::path& backup);

// Pushes a successfully chosen project onto the recent-file list (index 1 the
// newest, index 0 unused): every entry moves one down, the fifth drops out.
// Duplicates are kept, as the list always did; a path shorter than 6
// characters is not pushed.
void push_recent_file(std::array<std::string, 6>& recent, const std::string& path);

// The captions of the File menu's entries F1_F to F5_F (index 1 to 5): the
// current project first, then recent entries 2 to 5.
std::array<std::string, 6> recent_captions(const std::string& project_file,
                                           const std::array<std::string, 6>& recent);

// What the program knows about the project of this run: whether one was
// opened (or saved) and the model as it was then, which tells whether the
// model now holds changes that are not in the file.
struct ProjectSession {
  bool loaded = false;
  ProjectModel saved;

  // After a successful open or save of `model`.
  void mark_saved(const ProjectModel& model) {
    saved = model;
    loaded = true;
  }
  // After the new-project wizard built a project that no file holds yet.
  void mark_created() {
    saved = {};
    loaded = true;
  }
  // Whether the project file may be written: only a project opened or
  // created in this run. The Project_File of a fresh start names the
  // settings' last project, which the model does not hold.
  bool may_write(const ProjectModel& model) const {
    return loaded && !model.Project_File.empty();
  }
  // True when a project is loaded and the model differs from its file.
  bool modified(const ProjectModel& model) const { return loaded && !(model == saved); }
};

// The questions of the shut-down: "Record <project>" only when a project was
// loaded in this run (an empty model is never recorded over the last
// project) and has a path, or was created without one and holds what no
// file holds (it is then saved under a name the user gives); the backup
// question when the project file exists.
struct ShutdownQuestions {
  bool ask_record = false;
  bool ask_backup = false;
};
ShutdownQuestions shutdown_questions(const ProjectSession& session, const ProjectModel& model);

}  // namespace kv16
