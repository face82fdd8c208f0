#include "crossview/exports.h"

#include "crossview/profile_table.h"
#include "shared/atomic_file.h"
#include "shared/file_read.h"

namespace crossview {

std::optional<std::string> picture_name(const std::string& csv_file_name) {
  if (csv_file_name.size() < 4) return std::nullopt;
  return csv_file_name.substr(0, csv_file_name.size() - 4) + "_profil.svg";
}

std::string semicolon_text(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    Remplace_Chaine(line, ",", ";");
    out += line;
    out += "\r\n";
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
      ++end;
    }
    start = end + 1;
  }
  return out;
}

korvane::Status convert_to_semicolons(const std::string& path) {
  korvane::Result<std::string> bytes = korvane::read_whole_file(path);
  if (!bytes) return korvane::Failure{bytes.error()};
  return korvane::write_file_atomically(path, semicolon_text(*bytes));
}

void Save_Grid(CrossviewState& state, std::vector<korvane::CsvRow> grid) {
  Selection selection = select_stations(grid, state.First_Station, state.Last_Station);
  state.grid = std::move(grid);
  state.Profile_Data = std::move(selection.entries);
  state.Max_Thickness = selection.max_thickness;
  state.Profile_Length = selection.length;
}

}  // namespace crossview
