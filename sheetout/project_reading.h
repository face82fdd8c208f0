#pragma once
// Choosing and reading the project that sheetout prints: the checks of a
// chosen or command-line path, the first six sections of the project file
// (through kv16's reader), the project's name and title, and its results CSV.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shared/csv_text.h"
#include "sheetout/sheetout_state.h"

namespace sheetout {

// The texts that a read hands the window for its fields.
struct ProjectFields {
  std::string Text15;  // receivers, plain form
  std::string Text16;  // line length, plain form
  std::string Text3;   // last shot, plain form
  std::string Text1;   // title: "PROFIL " + the project name in upper case
  // "0.5" when the largest pick did not fit the plot height: the Y factor
  // field is to be set to it (its change rule then sets Y_Factor).
  std::optional<std::string> Text10;
};

// Where a project path comes from: the file dialog checks the extension,
// the command line does not.
enum class ProjectSource { kChosen, kCommandLine };

// Whether the last three characters of `path` are "KV5", in any case.
bool has_project_extension(const std::string& path);

// Opens the project at `path` (a chosen file, or the command line's):
// - a chosen path whose extension is not "KV5": "Extension must be KV5";
// - the cancel pattern "*.KV5": nothing happens;
// - a missing file: " Input file " + path + " does not exist !";
// - an empty file: "Input file " + path + " is empty !", and the project
//   becomes an empty one named after the path;
// - otherwise Lecture_Projet.
// The notices carry no title of their own. No value when nothing was read.
std::optional<ProjectFields> open_project(SheetoutState& state, std::string path,
                                          const NoticeFn& notify,
                                          ProjectSource source = ProjectSource::kChosen);

// `path` is taken by value: it may be the state's own Project_File, which
// the reading replaces.
// Lecture_Projet: reads sections 1 to 6 of the project file at `path` into
// state.project (Project_File and the name and folder included), finds
// Max_Pick_Time, and loads the results CSV (an empty table without one). When
// Plot_Type is above 4 and the largest pick exceeds Plot_Height_mm, the
// notice "Maximum FB time is " + the pick in signed form + ". The Y time
// factor has been adjusted" (exclamation, titled) and Text10 "0.5". A file
// that cannot be read leaves the state as it was and gives the notice
// "Input file " + path + " cannot be read: " + the reader's detail
// (critical, titled); no value then.
std::optional<ProjectFields> Lecture_Projet(SheetoutState& state, std::string path,
                                            const NoticeFn& notify);

// Nom_Projet: Project_Name and Project_Dir from a "/" path; gives the title
// "PROFIL " + the name in upper case. An empty path changes nothing.
std::string Nom_Projet(kv16::ProjectModel& project, const std::string& path);

// The results CSV's name: the project path without its last four
// characters, followed by ".csv".
std::filesystem::path results_csv_name(const std::string& project_file);
// That file as it exists, found without regard to case; none when missing.
std::optional<std::filesystem::path> find_results_csv(const std::string& project_file);

// The headings of columns 1 to 12 of the results table.
inline const std::vector<std::string> kResultHeadings = {"X",  "Y",  "Z",  "V1", "E1", "V2",
                                                         "E2", "V3", "E3", "V4", "E4", "V5"};

// The results table of the project: the CSV's rows as they stand (decoded
// from UTF-8 or Windows-1252), row 0's columns 1 to 12 rewritten with
// kResultHeadings. Empty when there is no CSV or it cannot be read.
std::vector<korvane::CsvRow> load_results_csv(const std::string& project_file);

}  // namespace sheetout
