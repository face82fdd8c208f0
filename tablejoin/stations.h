#pragma once
// The joined table as rows of cell texts, and the work on its stations:
// coordinates from a station XYZ file, the averaging of adjacent rows with
// one station, and the final table that keeps one row per station.
//
// A row's cells are the fields of a line from the first (the station) on,
// in the positions of shared/results_table.h. Numbers are read from cells
// as leading numbers (an empty cell or a word reads 0).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shared/csv_text.h"
#include "shared/result.h"

namespace tablejoin {

using Table = std::vector<korvane::CsvRow>;

// Line 1 of the final results table.
inline constexpr const char* kFinalHeading = "Station, X, Y, Z, V1, E1, V2, E2, V3, E3, V4";

// The station of a row: its first cell as a leading number.
double station_of(const korvane::CsvRow& row);

// The rows of a station XYZ file's text, one per line that is not empty,
// each line's fields split by shared/station_xyz's split_xyz_fields: texts
// as written, so a heading line or a word is a row that matches nothing.
Table station_rows(std::string_view text);

// The points of the station XYZ file at `path` (UTF-8, or Windows-1252 when
// the bytes are not valid UTF-8), read by shared/station_xyz's reader as kv16
// reads them: ",", ";" or tab separators, decimal commas after ";" and tab,
// a heading line skipped. One row a point: station as written, X, Y, Z in
// plain form. The errors of read_whole_file; kBadFormat (detail: the path)
// for a file holding NUL bytes, which is no text, and (detail: the path, ": "
// and the lines) for lines that give no point.
korvane::Result<Table> read_station_file(const std::filesystem::path& path);

// The rows of a comma-separated table file (the spreadsheet's copy):
// lines of comma-separated cells (UTF-8, or Windows-1252 when the bytes are
// not valid UTF-8). The errors of read_whole_file; kBadFormat (detail: the
// path) for a file holding NUL bytes, which is no text.
korvane::Result<Table> read_table_file(const std::filesystem::path& path);

// Gives the table's rows the X, Y and Z (cells 2 to 4, texts unchanged) of
// the station-file row whose first cell is, as a whole text, the same whole
// number as the row's station rounded (halves to even); of several such
// station rows the last wins. Station rows whose first cell is no whole
// number, and table rows whose station does not fit 32 bits, match nothing;
// a table row without a match keeps its coordinates. Runs in time linear
// in the rows of both tables. Returns the number of rows given coordinates.
std::size_t match_coordinates(Table& table, const Table& stations);

// The stations of `table` (first cell as written, once each, in table
// order) that a row of `stations` gives coordinates to, as match_coordinates
// matches them, and those it does not.
struct CoordinateCoverage {
  std::vector<std::string> matched{};
  std::vector<std::string> missing{};
};
CoordinateCoverage coordinate_coverage(const Table& table, const Table& stations);

// What "Enter XYZ station coordinates" says: "N station(s) got their X, Y
// and Z", then "; no coordinates for station(s) " and the first ten missing
// ("... and 3 more" past them) when some are missing.
std::string coordinates_report(const CoordinateCoverage& coverage);

// Averages every pair of adjacent rows with one station, in order, each pair
// using what the pair before it wrote: velocities (V1..V5) the whole part of
// the mean, thicknesses (E1..E4) the mean, written into both rows as plain
// numbers ("1550", "3.35"); a value 0 (not given) in one row takes the
// other's. Station and coordinates stay. Returns, in order, the stations of
// pairs whose V3 is given in one row only, which the user must check.
std::vector<double> average_stations(Table& table);

// "You must check station " and the station in the signed form
// ("You must check station  12").
std::string check_station_text(double station);

// The final results table: the heading line, then every row whose next row
// has another station, and the last row: cells 1 to 13 joined by "," with
// every blank removed (missing cells empty, further cells left out), each
// line ended by CR LF.
std::string final_table_text(const Table& table);

// The table's rows as the comma-separated text "Save Grid" writes.
std::string table_text(const Table& table);

// The final table's path: the joined table's path without its last four
// characters, followed by "_FIN.CSV".
std::string final_path(const std::string& joined_path);

}  // namespace tablejoin
