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

std::vector<GridPage> grid_pages(const std::vector<double>& column_widths,
                                 const std::vector<double>& row_heights, double width,
                                 double height) {
  std::vector<GridPage> pages;
  // Bands of indexes whose sizes fit `room`; a size beyond it stands alone.
  const auto bands = [](const std::vector<double>& sizes, std::size_t from, double room) {
    std::vector<std::vector<int>> out;
    double used = 0;
    for (std::size_t i = from; i < sizes.size(); ++i) {
      if (!(sizes[i] > 0)) continue;
      if (out.empty() || used + sizes[i] > room) {
        out.emplace_back();
        used = 0;
      }
      out.back().push_back(static_cast<int>(i));
      used += sizes[i];
    }
    return out;
  };
  if (column_widths.empty() || row_heights.empty()) return pages;
  const bool heading = row_heights[0] > 0;
  const double heading_height = heading ? row_heights[0] : 0;
  const bool stations = column_widths[0] > 0;
  const double station_width = stations ? column_widths[0] : 0;
  std::vector<std::vector<int>> column_bands = bands(column_widths, 1, width - station_width);
  if (column_bands.empty()) column_bands.emplace_back();
  if (stations) {
    for (std::vector<int>& band : column_bands) band.insert(band.begin(), 0);
  }
  std::vector<std::vector<int>> row_bands = bands(row_heights, 1, height - heading_height);
  if (row_bands.empty()) row_bands.emplace_back();
  for (const std::vector<int>& columns : column_bands) {
    for (const std::vector<int>& band : row_bands) {
      GridPage page{.rows = {}, .columns = columns};
      if (heading) page.rows.push_back(0);
      page.rows.insert(page.rows.end(), band.begin(), band.end());
      if (!page.rows.empty() && !page.columns.empty()) pages.push_back(std::move(page));
    }
  }
  return pages;
}

void Save_Grid(CrossviewState& state, std::vector<korvane::CsvRow> grid) {
  Selection selection = select_stations(grid, state.First_Station, state.Last_Station);
  state.grid = std::move(grid);
  state.Profile_Data = std::move(selection.entries);
  state.Max_Thickness = selection.max_thickness;
  state.Profile_Length = selection.length;
}

}  // namespace crossview
