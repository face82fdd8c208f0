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

}  // namespace crossview
