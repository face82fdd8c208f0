#include "sheetout/project_reading.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "kv16/project/project_file.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"

namespace sheetout {

namespace fs = std::filesystem;

namespace {

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void say(const NoticeFn& notify, std::string text, NoticeIcon icon, bool titled) {
  if (notify) notify(Notice{.text = std::move(text), .icon = icon, .titled = titled});
}

ProjectFields fields_of(const kv16::ProjectModel& project, std::string title) {
  return ProjectFields{.Text15 = korvane::plain_text(project.Nb_Geophones),
                       .Text16 = korvane::plain_text(kv16::value_of(project.Line_Length)),
                       .Text3 = korvane::plain_text(project.Nb_Shots),
                       .Text1 = std::move(title),
                       .Text10 = std::nullopt};
}

double largest_pick(const kv16::ProjectModel& project) {
  double largest = 0;
  for (int i = 1; i <= project.Picks.upper1(); ++i) {
    for (int j = 1; j <= project.Picks.upper2(); ++j) {
      largest = std::max(largest, static_cast<double>(project.Picks(i, j)));
    }
  }
  return largest;
}

}  // namespace

std::string Nom_Projet(kv16::ProjectModel& project, const std::string& path) {
  if (path.empty()) return {};
  kv16::Split_Project_Path(project, path);
  return "PROFIL " + upper(project.Project_Name);
}

fs::path results_csv_name(const std::string& project_file) {
  const std::size_t keep = project_file.size() >= 4 ? project_file.size() - 4 : 0;
  return fs::path(project_file.substr(0, keep) + ".csv");
}

std::optional<fs::path> find_results_csv(const std::string& project_file) {
  if (project_file.empty()) return std::nullopt;
  return korvane::find_file_nocase(results_csv_name(project_file));
}

std::vector<korvane::CsvRow> load_results_csv(const std::string& project_file) {
  const std::optional<fs::path> csv = find_results_csv(project_file);
  if (!csv) return {};
  korvane::Result<std::string> text = kv16::read_text_file(*csv);
  if (!text) return {};
  std::vector<korvane::CsvRow> rows = korvane::split_csv_text(*text);
  if (rows.empty()) return rows;
  korvane::CsvRow& headings = rows.front();
  if (headings.size() < kResultHeadings.size() + 1) headings.resize(kResultHeadings.size() + 1);
  std::copy(kResultHeadings.begin(), kResultHeadings.end(), headings.begin() + 1);
  return rows;
}

std::optional<ProjectFields> Lecture_Projet(SheetoutState& state, std::string path,
                                            const NoticeFn& notify) {
  if (kv16::is_cancel_pattern(path)) return std::nullopt;
  kv16::ProjectModel read;
  korvane::Result<kv16::ProjectReadReport> report = kv16::Read_Project_File(
      read, path, kv16::ProjectReadOptions{.sections = kv16::ProjectSections::kFirstSix});
  if (!report) {
    const korvane::Error& error = report.error();
    const std::string detail =
        error.detail.empty() ? korvane::error_code_name(error.code) : error.detail;
    say(notify, "Input file " + path + " cannot be read: " + detail, NoticeIcon::kCritical, true);
    return std::nullopt;
  }
  if (report->outcome == kv16::ProjectReadOutcome::kCancelPattern) return std::nullopt;
  state.project = std::move(read);
  state.project.Project_File = path;
  state.Max_Pick_Time = largest_pick(state.project);
  state.Shot_Horizontal_Position.assign(static_cast<std::size_t>(state.project.Nb_Shots) + 1, 0.0);
  state.First_Line_Shot = 0;
  state.Last_Line_Shot = 0;

  ProjectFields fields = fields_of(state.project, Nom_Projet(state.project, path));
  if (state.Plot_Type > 4 && state.Max_Pick_Time > state.Plot_Height_mm) {
    say(notify,
        "Maximum FB time is " + korvane::number_text(state.Max_Pick_Time) +
            ". The Y time factor has been adjusted",
        NoticeIcon::kExclamation, true);
    fields.Text10 = "0.5";
  }
  state.results = load_results_csv(path);
  return fields;
}

bool has_project_extension(const std::string& path) {
  return upper(path.substr(path.size() >= 3 ? path.size() - 3 : 0)) == "KV5";
}

std::optional<ProjectFields> open_project(SheetoutState& state, std::string path,
                                          const NoticeFn& notify, ProjectSource source) {
  if (source == ProjectSource::kChosen && !has_project_extension(path)) {
    say(notify, "Extension must be KV5", NoticeIcon::kNone, false);
    return std::nullopt;
  }
  if (kv16::is_cancel_pattern(path)) return std::nullopt;
  if (!korvane::file_exists(path)) {
    say(notify, " Input file " + path + " does not exist !", NoticeIcon::kNone, false);
    return std::nullopt;
  }
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (!error && size == 0) {
    say(notify, "Input file " + path + " is empty !", NoticeIcon::kNone, false);
    // An empty project named after the file, with nothing to print.
    kv16::ProjectModel empty;
    kv16::Size_Project_Arrays(empty);
    empty.Project_File = path;
    state.project = std::move(empty);
    state.Max_Pick_Time = 0;
    state.Shot_Horizontal_Position.assign(1, 0.0);
    state.First_Line_Shot = 0;
    state.Last_Line_Shot = 0;
    state.results.clear();
    return fields_of(state.project, Nom_Projet(state.project, path));
  }
  return Lecture_Projet(state, path, notify);
}

}  // namespace sheetout
