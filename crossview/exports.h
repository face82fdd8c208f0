#pragma once
// The table and picture exports: the picture's proposed name, the
// spreadsheet form of the table, and the grid taken back into the profile.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crossview/crossview_state.h"
#include "shared/result.h"

namespace crossview {

// The table's file name less its last four characters, and "_profil.svg"
// ("line1.csv" -> "line1_profil.svg"); none for a name shorter than four.
std::optional<std::string> picture_name(const std::string& csv_file_name);

// Every line of the text with each "," turned into ";", each line ended by
// CR LF (the form the spreadsheet program opens in columns).
std::string semicolon_text(std::string_view text);

// The file rewritten in that form, through a temporary file renamed over it.
korvane::Status convert_to_semicolons(const std::string& path);

// Save Grid: the profile table built again from the grid's cells, taking
// rows by their station within First_Station..Last_Station in file order as
// the load does; the length starts again from 0. The grid becomes `grid`.
void Save_Grid(CrossviewState& state, std::vector<korvane::CsvRow> grid);

// One printed page of the whole grid: the grid rows (row 0, the headings, at
// the top of every page) and columns (column 0, the stations, at the left of
// every page) it shows, in order.
struct GridPage {
  std::vector<int> rows{};
  std::vector<int> columns{};
  bool operator==(const GridPage&) const = default;
};

// The pages that print every row and column of a grid whose columns and rows
// measure `column_widths` and `row_heights` (twips; hidden ones 0 and left
// out) on a printable area of `width` x `height` twips: the columns cut into
// bands that fit the width, each band printed down the rows, as many rows a
// page as fit under the headings. A column or row larger than the area still
// gets a page of its own. No page for a grid without rows or columns.
std::vector<GridPage> grid_pages(const std::vector<double>& column_widths,
                                 const std::vector<double>& row_heights, double width,
                                 double height);

}  // namespace crossview
