#pragma once
// The point table of meshmaker: an XYZ point file read into rows, with each
// point's distances to the one before and the spacing check. Every later
// operation of the program (maps, editing, saving) works on this table.
//
// Conventions: rows and lines count from 1 in texts and from 0 in the
// vectors; counts are 32-bit. Distances are in the file's units. The table
// keeps the values as read: the scaling factors only choose the number of
// decimals that the cells show (shown_text). No Qt here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/result.h"

namespace meshmaker {

// One field of a point: its value when the field reads as a number, else
// its text as written (a heading word, an empty field).
struct PointValue {
  std::optional<double> number{};
  std::string text{};  // empty when `number` has a value
  // The cell shows the number in its plain form (a value an edit wrote)
  // rather than through the scaling factor's pattern.
  bool plain = false;
  bool operator==(const PointValue&) const = default;
};

// Background of a row's "Dist. XYZ" cell after the spacing check.
enum class SpacingCheck {
  kNone,   // no distance to check (row 1, or a value that is not a number)
  kWhite,  // within the accepted variation
  kRed,    // strays from the expected spacing
};

struct PointRow {
  std::string station{};  // as written ("012" stays "012")
  PointValue x{};
  PointValue y{};
  PointValue z{};
  std::optional<double> dxy{};   // horizontal distance to the previous row's point
  std::optional<double> dxyz{};  // three-dimensional distance to it
  SpacingCheck check = SpacingCheck::kNone;
};

// Which field of a line (from 1) holds each value; 0 or a field beyond the
// line's count leaves the value empty.
struct ColumnRoles {
  int32_t station = 1;
  int32_t x = 2;
  int32_t y = 3;
  int32_t z = 4;
  bool operator==(const ColumnRoles&) const = default;
};

// The factors that choose the decimals of the cells: 1, 10, 100, 1000, 10000.
inline constexpr int16_t kScalingFactors[] = {1, 10, 100, 1000, 10000};
bool is_scaling_factor(int32_t factor);
// "######0" for 1 up to "######0.0000" for 10000; empty for any other factor.
std::string_view factor_pattern(int32_t factor);

struct ReadSettings {
  int32_t columns = 4;  // fields read per line; outside 4..10 no field is read
  ColumnRoles roles{};  // used with 5 to 10 columns; 4 columns are always 1, 2, 3, 4
  double spacing = 5;   // expected distance between successive points
  double percent = 20;  // accepted deviation from it, in percent
};

// Columns of the window's table (column 0 holds the row number).
enum class PointColumn { kRow = 0, kStation, kX, kY, kZ, kDistXY, kDistXYZ };
inline constexpr int kPointColumnCount = 7;
// Titles of row 0, columns 1 to 6 ("" for column 0).
std::string_view point_column_title(int column);

struct PointTable {
  std::vector<PointRow> rows{};
  // Rows emptied by removals, shown after the points with their row number
  // only (the table keeps its size until the file is read again).
  int32_t emptied_rows = 0;
  int16_t xy_factor = 10;
  int16_t z_factor = 10;
  // Mean horizontal spacing (sum of distances / their number, halves to the
  // even integer); 0 with no distance; no value for an empty file or a mean
  // beyond 32 bits, which leaves the spacing box as it was.
  std::optional<int32_t> mean_spacing{};
  // Extents of the numeric points, from the first one on; no value without
  // any point holding both X and Y.
  std::optional<double> range_x{};
  std::optional<double> range_y{};
  // Range_X / Range_Y rounded (halves to even), 1 when that gives 0; no value
  // when Range_Y is 0 or the ratio is beyond 16 bits (the box keeps its text).
  std::optional<int16_t> xy_ratio{};

  int32_t line_count() const { return static_cast<int32_t>(rows.size()); }
  // Rows the window shows: the points and the emptied rows after them.
  int32_t shown_rows() const { return line_count() + emptied_rows; }
  // What the window's cell shows: row numbers from 1, values through the
  // factor's pattern (half away from zero), texts unchanged, distances in the
  // Z pattern, empty where the row has no distance. `row` counts from 0.
  std::string shown_text(int32_t row, PointColumn column) const;
};

// What the last line of a file says about its separators, in the order the
// tests are made; `message` is the text of the separator box ("Comma
// separator", "Semicolon separator", "Space separator", "TAB separator"), no
// value when the line holds none of them. When the line holds "," or ";",
// blanks and tabs in it are padding, not separators.
struct SeparatorFinding {
  bool semicolon_rewrite = false;  // ";" to ","
  bool blank_rewrite = false;      // runs of blanks and tabs to ","
  std::optional<std::string> message{};
};
SeparatorFinding judge_separators(std::string_view last_line);

// The facts of a file read before its rows: line count, last line, first line
// (lines end in CR LF or LF; a last line end makes no extra line; a UTF-8
// byte-order mark is dropped, as read_points drops it).
struct FileLines {
  int32_t count = 0;
  std::string_view first{};
  std::string_view last{};
  // The last line that holds more than blanks and tabs: the one whose
  // separators are judged (a file may end with empty lines).
  std::string_view last_data{};
};
FileLines scan_lines(std::string_view text);

// The last line of `text` that holds more than blanks and tabs (empty when
// none), found from the end: what scan_lines gives as last_data without a
// pass over the whole file.
std::string_view last_data_line(std::string_view text);
// The first line of `text` (a UTF-8 byte-order mark dropped), as scan_lines
// gives it.
std::string_view first_line(std::string_view text);

// 1 + the commas of the first line: the column count of the file.
int32_t column_count(std::string_view first_line);

// Reads every line of `text` (the file's text, already decoded) into a row:
// N = settings.columns fields a line, those missing empty; with 4 columns the
// fields are station, X, Y, Z, with 5 to 10 they come by the roles; with any
// other count the rows hold no values. Then distances, the spacing check,
// mean spacing, extents and ratio. Never fails on any text; the limit on
// lines is the caller's (read_point_file).
PointTable read_points(std::string_view text, const ReadSettings& settings, int16_t xy_factor,
                       int16_t z_factor);

// True for a row the charts and the spacing statistics take: X, Y and Z all
// numbers and not all three 0 (a heading row, an empty line and the "0,0,0"
// missing-station marker of the interpolation are left out).
bool charted(const PointRow& row);
// The rows of `table` that charted() leaves out.
int32_t left_out_rows(const PointTable& table);

// Distances, spacing check, mean spacing, extents and ratio of `table`,
// computed again from its values (after an edit). Only a charted row that
// follows a charted row has a distance, and only charted rows count in the
// statistics.
void compute_distances(PointTable& table, double spacing, double percent);

// The largest point file read: beyond it the file is refused rather than
// filling memory.
// 128 MiB is some three million lines, whose rows take well under 1 GiB.
inline constexpr uint64_t kPointFileLimit = uint64_t{128} << 20;

}  // namespace meshmaker
