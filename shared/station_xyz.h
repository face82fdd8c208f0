#pragma once
// XYZ point files and the station XYZ file.
//
// An XYZ point file holds one surveyed point per line: a station name or
// number and the point's X, Y and Z (easting, northing, elevation, in the
// line's units), possibly among other columns. Once its separators are
// commas (shared/separator_rewrite.h), a line's fields are read by
// split_xyz_fields.
//
// The station XYZ file is the four-column form that meshmaker writes and
// kv16 and tablejoin read, with no heading line:
//   - one point per line, every line ending in CR LF;
//   - four fields separated by ",": station, X, Y, Z;
//   - station: a whole number;
//   - X, Y, Z: decimal numbers in their plain shortest form, "." as the
//     decimal point, a leading "-" when negative, no digit grouping, no
//     blanks, no quotes ("3,100.5,200,10.25").
// Readers take LF line ends as well, and some take ";" or tab separators
// with decimal commas (read_station_xyz).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/result.h"

namespace korvane {

// The fields of one line (without its end), separated by `separator`: blanks
// and tabs before a field are skipped; a field that starts with a double
// quote is the text up to the next double quote, without the quotes (the
// separator inside belongs to it; the rest up to the next separator is
// dropped; an unclosed quote runs to the line's end); any other field runs to
// the next separator and loses its trailing blanks and tabs. An empty line
// gives one empty field; "a,,b" gives "a", "", "b".
std::vector<std::string> split_xyz_fields(std::string_view line, char separator = ',');

// One line of a station XYZ file, with its CR LF: the four values in plain
// shortest form joined by "," (3, 100.5, 200, 10.25 -> "3,100.5,200,10.25").
std::string station_xyz_line(double station, double x, double y, double z);

// One point of a station XYZ file.
struct StationXyzPoint {
  std::string station;  // the field as written ("12", "012")
  double x = 0;
  double y = 0;
  double z = 0;
};

// The points of a station XYZ file, in file order. Lines may end in CR LF or
// LF; a UTF-8 byte order mark is dropped; empty lines are skipped. Fields are
// separated by ","; with accept_semicolon, a line holding ";" is separated by
// ";" and a line holding a tab is read tab-separated when that gives a point
// (else as a "," line), and in such lines a "," in X, Y or Z is a decimal
// comma ("119;100,5;200,25;50,1" is X 100.5, Y 200.25, Z 50.1).
// kBadFormat naming every line that gives no point ("line 4", "lines 2, 5,
// 9", past ten "... and 3 more"): a line with fewer than four fields or whose
// X, Y or Z is not a number (a heading line); a coordinate is never guessed
// as 0 and no point is returned then.
// With skip_heading, a first line (the first that is not empty) that gives
// no point is taken as a heading line ("station,X,Y,Z") and skipped; a later
// such line is still refused.
struct StationXyzOptions {
  bool accept_semicolon = false;  // ";" and tab separators, with decimal commas
  bool skip_heading = false;
};
Result<std::vector<StationXyzPoint>> read_station_xyz(std::string_view text,
                                                      const StationXyzOptions& options = {});

// The station number of a point: its station field read as a whole text
// number ("012" -> 12, " 7 " -> 7), rounded to the nearest whole number
// (halves to even); none when the field is not a number or does not fit
// 32 bits.
std::optional<int32_t> station_number(const StationXyzPoint& point);

// The points by station number, for readers that look stations up in any
// order: a point whose station is no number is left out, and of two points
// of one station the first in file order is kept.
std::map<int32_t, StationXyzPoint> station_xyz_by_station(
    const std::vector<StationXyzPoint>& points);

}  // namespace korvane
