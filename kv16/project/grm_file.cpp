#include "kv16/project/grm_file.h"

#include <vector>

#include "kv16/project/project_file.h"
#include "kv16/project/project_file_items.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;
using korvane::fail;
// Data lines: line 1 and the nine saved GRM rows.
constexpr int kDataLines = 1 + grm_row::kLastSaved;

bool grm_table_sized(const ProjectModel& model) {
  return model.Nb_Geophones >= 0 && model.GRM_Table.upper1() >= grm_row::kLastSaved &&
         model.GRM_Table.upper2() >= model.Nb_Geophones;
}

// The lines of `text` without their ends (CR LF, LF or CR).
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
      ++end;
    }
    start = end + 1;
  }
  return lines;
}

korvane::Failure count_mismatch(int line, std::size_t found, std::size_t expected) {
  return fail(ErrorCode::kBadFormat, "line " + std::to_string(line) + " holds " +
                                         std::to_string(found) + " numbers, " +
                                         std::to_string(expected) + " expected");
}

}  // namespace

fs::path GRM_File_Name(const fs::path& project_file) {
  return korvane::side_file_name(project_file, ".grm");
}

std::string grm_file_text(const ProjectModel& model) {
  std::string out = korvane::PrintLine()
                        .number(value_of(model.Total_Time))
                        .next_zone()
                        .number(model.GRM_XY)
                        .str();
  for (int r = 1; r <= grm_row::kLastSaved; ++r) {
    for (int j = 1; j <= model.Nb_Geophones; ++j) {
      out += korvane::print_text(value_of(model.GRM_Table(r, j)));
    }
    out += kLineEnd;
  }
  for (const std::string_view legend : kGrmLegend) {
    out += legend;
    out += kLineEnd;
  }
  return out;
}

korvane::Status Write_GRM_File(const ProjectModel& model, const fs::path& path) {
  if (!grm_table_sized(model)) {
    return fail(ErrorCode::kInvalidArgument,
                "GRM table not sized for " + std::to_string(model.Nb_Geophones) + " receivers");
  }
  return replace_file_text(path, grm_file_text(model));
}

std::string grm_recorded_message(const fs::path& path) {
  return path.string() + " file recorded!";
}

std::string grm_record_error_message(const korvane::Error& error) {
  const int number = error.code == ErrorCode::kOpenFailed ? 75 : 61;
  return "GRM record error..." + korvane::number_text(number) + "  " + error.detail;
}

korvane::Result<GrmReadOutcome> Read_GRM_File(ProjectModel& model, const fs::path& path) {
  const auto found = korvane::find_file_nocase(path);
  if (!found) return GrmReadOutcome::kMissing;
  if (!grm_table_sized(model)) {
    return fail(ErrorCode::kInvalidArgument,
                "GRM table not sized for " + std::to_string(model.Nb_Geophones) + " receivers");
  }
  auto text = read_text_file(*found);
  if (!text) return korvane::Failure{text.error()};

  const std::vector<std::string_view> lines = split_lines(*text);
  if (lines.size() < static_cast<std::size_t>(kDataLines)) {
    return fail(ErrorCode::kBadFormat, found->string() + ": " + std::to_string(lines.size()) +
                                           " lines, at least " + std::to_string(kDataLines) +
                                           " expected");
  }
  const auto receivers = static_cast<std::size_t>(model.Nb_Geophones);
  for (int line = 1; line <= kDataLines; ++line) {
    const std::size_t expected = line == 1 ? 2 : receivers;
    const std::size_t count = count_number_items(lines[static_cast<std::size_t>(line - 1)]);
    if (count != expected) {
      const auto mismatch = count_mismatch(line, count, expected);
      return fail(ErrorCode::kBadFormat, found->string() + ": " + mismatch.error.detail);
    }
  }

  ItemReader first(lines[0]);
  const double total_time = first.number()->value;
  const auto grm_xy = korvane::to_int16(first.number()->value);
  if (!grm_xy) return fail(ErrorCode::kBadFormat, found->string() + ": XY distance");

  model.Total_Time = total_time;
  model.GRM_XY = *grm_xy;
  for (int r = 1; r <= grm_row::kLastSaved; ++r) {
    ItemReader row(lines[static_cast<std::size_t>(r)]);
    for (int j = 1; j <= model.Nb_Geophones; ++j) model.GRM_Table(r, j) = row.number()->value;
  }
  return GrmReadOutcome::kRead;
}

}  // namespace kv16
