#include "kv16/shell/project_session.h"

#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

#include "kv16/project/grm_file.h"
#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "shared/atomic_file.h"
#include "shared/file_tests.h"
#include "shared/text_util.h"

namespace kv16 {

namespace fs = std::filesystem;
using korvane::ErrorCode;

namespace {

korvane::Result<std::string> file_bytes(const fs::path& path) {
  if (!korvane::file_exists(path)) return korvane::fail(ErrorCode::kNotFound, path.string());
  std::ifstream in(path, std::ios::binary);
  if (!in) return korvane::fail(ErrorCode::kOpenFailed, path.string());
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return korvane::fail(ErrorCode::kReadFailed, path.string());
  return bytes;
}

korvane::Status copy_file_safely(const fs::path& from, const fs::path& to) {
  auto bytes = file_bytes(from);
  if (!bytes) return korvane::fail(bytes.error().code, bytes.error().detail);
  return korvane::write_file_atomically(to, *bytes);
}

bool ends_with_nocase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         korvane::same_nocase(text.substr(text.size() - end.size()), end);
}

}  // namespace

korvane::Status check_project_path(std::string_view path) {
  const std::string detail(path);
  if (path.size() > kMaxProjectPathLength) return korvane::fail(ErrorCode::kOutOfRange, detail);
  if (!ends_with_nocase(path, "KV5")) return korvane::fail(ErrorCode::kInvalidArgument, detail);
  if (korvane::FileExists(path) == 0) return korvane::fail(ErrorCode::kNotFound, detail);
  return {};
}

bool is_read_only(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::is_regular_file(status)) return false;
  return (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

korvane::Status make_writable(const fs::path& path) {
  std::error_code ec;
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
  if (ec) return korvane::fail(ErrorCode::kWriteFailed, path.string() + ": " + ec.message());
  return {};
}

korvane::Result<std::string> remove_first_blank(const std::string& path) {
  const std::size_t blank = path.find(' ');
  if (blank == std::string::npos) return korvane::fail(ErrorCode::kInvalidArgument, path);
  std::string renamed = path;
  renamed.erase(blank, 1);
  struct Move {
    fs::path from;
    fs::path to;
  };
  std::vector<Move> moves{{path, renamed}};
  std::error_code ec;
  if (fs::exists(renamed, ec) || ec) {
    return korvane::fail(ErrorCode::kWriteFailed, renamed + " exists already");
  }
  // The side files that open, save and the notes entry find beside the
  // project (GRM_File_Name, backup_file_name, notes_file_name).
  for (const std::string_view ext : {".grm", ".bak", ".rtf"}) {
    const auto side = korvane::find_side_file(path, ext);
    if (!side) continue;
    std::string name = side->filename().string();
    const std::size_t side_blank = name.find(' ');
    if (side_blank == std::string::npos) continue;
    name.erase(side_blank, 1);
    const fs::path to = side->parent_path() / name;
    if (const auto taken = korvane::find_file_nocase(to)) {
      return korvane::fail(ErrorCode::kWriteFailed, taken->string() + " exists already");
    }
    moves.push_back({*side, to});
  }
  for (std::size_t done = 0; done < moves.size(); ++done) {
    fs::rename(moves[done].from, moves[done].to, ec);
    if (!ec) continue;
    const std::string reason = moves[done].from.string() + " cannot be renamed " +
                               moves[done].to.string() + " (" + ec.message() + ")";
    for (std::size_t back = done; back > 0; --back) {
      std::error_code ignored;
      fs::rename(moves[back - 1].to, moves[back - 1].from, ignored);
    }
    return korvane::fail(ErrorCode::kWriteFailed, reason);
  }
  return renamed;
}

fs::path backup_file_name(const fs::path& project_file) {
  if (auto existing = korvane::find_side_file(project_file, ".bak")) return *existing;
  return korvane::side_file_name(project_file, ".bak");
}

korvane::Status Backup_Project(const fs::path& project_file) {
  const fs::path backup = backup_file_name(project_file);
  if (backup.empty()) return korvane::fail(ErrorCode::kInvalidArgument, project_file.string());
  return copy_file_safely(project_file, backup);
}

std::optional<std::string> existing_record_file(const ProjectModel& model) {
  if (!model.SU_File.empty()) {
    if (auto stored = korvane::find_file_nocase(model.SU_File)) return stored->string();
  }
  if (auto derived = korvane::find_side_file(model.Project_File, ".su")) return derived->string();
  return std::nullopt;
}

std::string command_line_record_file(const ProjectModel& model) {
  if (auto existing = existing_record_file(model)) return *existing;
  return korvane::side_file_name(model.Project_File, ".su").string();
}

std::string open_warning_text(std::string_view path, const OpenReport& report) {
  if (report.project_warnings.empty()) return {};
  std::string text(path);
  text += ": ";
  for (std::size_t k = 0; k < report.project_warnings.size(); ++k) {
    const ProjectWarning& warning = report.project_warnings[k];
    if (k > 0) text += ";\r\n";
    text +=
        "line " + std::to_string(warning.line) +
        (warning.doubt == ProjectDoubt::kNotANumber ? " holds an item that is not a number"
                                                    : " holds data after the end of the project") +
        " (\"" + warning.text + "\")";
  }
  const int more = report.doubtful_lines - static_cast<int>(report.project_warnings.size());
  if (more > 0) {
    text += ";\r\nand " + std::to_string(more) + (more == 1 ? " more line" : " more lines");
  }
  text += ".\r\nThe project is opened as the file could be read: check it before saving.";
  return text;
}

korvane::Result<OpenReport> Open_Project(ProjectModel& model, std::string_view path) {
  if (auto checked = check_project_path(path); !checked) {
    return korvane::fail(checked.error().code, checked.error().detail);
  }
  ProjectModel next = model;
  Release_Project_Arrays(next);
  auto read = Read_Project_File(next, fs::path(path));
  if (!read) return korvane::fail(read.error().code, read.error().detail);
  if (read->outcome != ProjectReadOutcome::kRead) {
    return korvane::fail(ErrorCode::kInvalidArgument, std::string(path));
  }
  if (auto record = existing_record_file(next)) next.SU_File = *record;
  next.SU_File_Unfiltered = unfiltered_record_for(next.SU_File);

  OpenReport report;
  report.project_warnings = read->warnings;
  report.doubtful_lines = read->doubtful_lines;
  report.backup_made = Backup_Project(fs::path(path)).has_value();
  auto grm = Read_GRM_File(next, GRM_File_Name(fs::path(path)));
  if (grm) {
    report.grm_read = *grm == GrmReadOutcome::kRead;
  } else {
    report.grm_error = grm.error();
  }
  model = std::move(next);
  return report;
}

korvane::Result<fs::path> emergency_save(const ProjectModel& model, const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::path path = folder / kEmergencyFileName;
  auto written = Write_Project_File(model, path);
  if (!written) return korvane::fail(written.error().code, written.error().detail);
  return path;
}

fs::path replaced_copy_name(const fs::path& project_file) {
  fs::path copy = project_file;
  copy += ".old";
  return copy;
}

korvane::Result<RestoreReport> restore_backup(const fs::path& project_file,
                                              const fs::path& backup) {
  if (!korvane::file_exists(backup)) return korvane::fail(ErrorCode::kNotFound, backup.string());
  std::error_code ec;
  if (fs::equivalent(project_file, backup, ec)) {
    return korvane::fail(ErrorCode::kInvalidArgument, backup.string());
  }
  RestoreReport report;
  if (korvane::file_exists(project_file)) {
    const fs::path kept = replaced_copy_name(project_file);
    if (auto copied = copy_file_safely(project_file, kept); !copied) {
      return korvane::fail(copied.error().code, copied.error().detail);
    }
    report.kept_copy = kept;
  }
  if (auto restored = copy_file_safely(backup, project_file); !restored) {
    return korvane::fail(restored.error().code, restored.error().detail);
  }
  return report;
}

void push_recent_file(std::array<std::string, 6>& recent, const std::string& path) {
  if (path.size() < 6) return;
  for (std::size_t k = 5; k > 1; --k) recent[k] = recent[k - 1];
  recent[1] = path;
}

std::array<std::string, 6> recent_captions(const std::string& project_file,
                                           const std::array<std::string, 6>& recent) {
  std::array<std::string, 6> captions = recent;
  captions[0].clear();
  captions[1] = project_file;
  return captions;
}

ShutdownQuestions shutdown_questions(const ProjectSession& session, const ProjectModel& model) {
  ShutdownQuestions questions;
  questions.ask_record = session.loaded && (!model.Project_File.empty() || session.modified(model));
  questions.ask_backup = korvane::file_exists(model.Project_File);
  return questions;
}

}  // namespace kv16
