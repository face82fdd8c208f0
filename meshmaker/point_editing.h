#pragma once
// The edits of the point table and the files they write: removing a row,
// shifting the elevations, smoothing X and Y, the station XYZ file of the
// table (shared/station_xyz.h gives its format), the removal rewrite, the
// editor's replace, the grid text file, and the interpolation of missing
// stations. The values written are the table's own (as read, typed,
// shifted or smoothed) in their plain shortest form, never the rounded
// texts the cells show. No Qt here.

#include <cstdint>
#include <string>
#include <string_view>

#include "meshmaker/point_table.h"
#include "shared/result.h"

namespace meshmaker {

// Removes row `row` (from 0) of the points: the rows below move up, the last
// shown row becomes an emptied one. The new first row keeps the distances it
// had; the distances of the other rows and their check are computed again.
// kOutOfRange for a row that is no point (an emptied row, beyond the table).
korvane::Status remove_row(PointTable& table, int32_t row, double spacing, double percent);

// Adds `shift` to every Z (a Z that is no number counts as the number its
// text begins with); the new values show in plain form. Distances stay.
void shift_elevations(PointTable& table, double shift);

// X and Y of rows 2 to N - 1 become (previous + 2 x own + next) / 4 of the
// values before smoothing; the first and last rows, and a row next to a value
// that is no number, keep theirs. The new values show in plain form.
void smooth_xy(PointTable& table);

// The station XYZ file of the table: one line a point, the station and X, Y,
// Z as numbers (the number a text begins with, 0 for a word: a station "A1"
// is written as 0). Rows whose X, Y and Z are all no numbers (a heading) are
// left out and counted in `skipped`.
struct StationXyzText {
  std::string text;
  int32_t skipped = 0;
};
StationXyzText station_xyz_text(const PointTable& table);

// The removal rewrite: station, X, Y, Z of every point joined by ",", texts
// as written without their blanks, numbers in plain form; CR LF.
std::string removal_rewrite_text(const PointTable& table);

// `text` with every occurrence of `search` replaced, left to right, not
// overlapping, letter case significant; an empty search changes nothing.
std::string replace_all(std::string_view text, std::string_view search,
                        std::string_view replacement);

// The grid text file: the title row, then every shown row (emptied rows
// included), columns 0 to 6 as the cells show them, "," between, CR LF.
std::string grid_text(const PointTable& table);

// The interpolation of missing stations. `text`: a station XYZ file read
// line by line; the station, X, Y and Z stand in the fields of `roles`
// (fields 1 to 4 by default; a file of more columns has them where the
// window's role boxes say); a line whose station is no number (a heading) is
// left out. The stations run from the first
// line's station to the last line's (rounded, halves to even; 0 when the
// file has fewer than two such lines, so one record above 0 gives nothing
// and an empty file the one line "0,,,"); a station
// between is known when its X or Y is not 0, and the stations between two
// known ones get X, Y and Z on the straight line between them. One line a
// station: "d,X,Y,Z", or "d,,," for a station nothing filled; no line when
// the last station is below the first. kOutOfRange (detail: the range) when
// the range holds more than kMaxInterpolatedStations stations.
inline constexpr int64_t kMaxInterpolatedStations = 10'000'000;
// kInvalidArgument (detail: the role's name, "Station", "X", "Y" or "Z") when
// a role names no field (0).
korvane::Result<std::string> interpolate_stations(std::string_view text,
                                                  const ColumnRoles& roles = {});

}  // namespace meshmaker
