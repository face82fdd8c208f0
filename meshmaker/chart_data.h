#pragma once
// What meshmaker's charts are drawn from: the map and elevation series of the
// point table, the "3D.dat" point file of the 3D view, its plot-box scales
// and rotation steps, the names of the chart pictures, and the scan map file
// that keeps the corners of a background picture beside it. No Qt here.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "meshmaker/point_table.h"
#include "shared/result.h"

namespace meshmaker {

// (across, up) of one chart point.
using SeriesPoint = std::pair<double, double>;

// The XY map: (X + 0.0001, Y) of every charted row (point_table.h).
std::vector<SeriesPoint> map_series(const PointTable& table);
// The elevation chart: (running sum of the horizontal distances + 0.0001, Z)
// of every charted row; a row without a distance adds 0.
std::vector<SeriesPoint> elevation_series(const PointTable& table);

// X, Y and Z of a row as the 3D view takes them: the value, or the number
// its text begins with (0 for a word or an empty cell).
std::array<double, 3> row_xyz(const PointRow& row);

// "3D.dat": "POINT 1", the hole value "-1000", the point count in print form,
// then X, Y, Z of every charted row (point_table.h) in single precision in 14-character print
// zones; CR LF line ends.
std::string three_d_file_text(const PointTable& table);
inline constexpr std::string_view kThreeDFileName = "3D.dat";
inline constexpr double kHoleValue = -1000;

// The points of a "3D.dat" file as the 3D view loads them: "POINT" on the
// first line, the hole value on the second, the count on the third, then one
// point a line, three numbers separated by blanks. The count is checked
// against the lines that follow, never trusted: kBadFormat (detail: what is
// wrong) for a missing keyword, a count that is negative or differs from the
// point lines, or a point line without three numbers.
struct ThreeDPoints {
  double hole = kHoleValue;
  std::vector<std::array<double, 3>> points{};
};
korvane::Result<ThreeDPoints> read_three_d_file(std::string_view text);

// Plot-box scales of the 3D view: 100 and the XY ratio times 100 rounded
// (halves to even), held to 1..32767 so that any ratio still draws.
struct PlotBox {
  int16_t first = 100;
  int16_t second = 100;
  bool operator==(const PlotBox&) const = default;
};
PlotBox plot_box_scales(double xy_ratio);

// An angle turned by one press of a rotation button: the nearest whole
// number to angle - step ("<<") or angle + step (">>"); the angle as it was
// when the result leaves 16 bits.
int16_t turned_angle(int16_t angle, double step, bool forward);

// `path` less its last three characters, then `suffix` ("line1.txt",
// "_map.svg" -> "line1._map.svg"; "points" -> "poi_3D.svg"); empty for a
// path of fewer than `cut` characters.
// `cut` characters are dropped instead of three where a name says so
// ("line1.txt", "_z.txt", 4 -> "line1_z.txt").
std::string cut_name(std::string_view path, std::string_view suffix, std::size_t cut = 3);

// The corners of a background picture, in map units.
struct MapCorners {
  double x_min = 0;
  double x_max = 0;
  double y_min = 0;
  double y_max = 0;
  bool operator==(const MapCorners&) const = default;
};
// True when the corners place a picture: X Min < X Max and Y Min < Y Max.
bool places_picture(const MapCorners& corners);

// The scan map file beside a picture: its path less 3 + "scn"
// ("map.bmp" -> "map.scn", "photo.jpeg" -> "photo.jscn").
std::string scan_map_path(std::string_view picture);
// Four lines X Min, X Max, Y Min, Y Max in print form, CR LF after each.
std::string scan_map_text(const MapCorners& corners);
// Reads the file's text as list input: values separated by line ends or
// commas, blanks around them skipped, each the number its text begins with.
// kBadFormat when fewer than four values stand in it.
korvane::Result<MapCorners> read_scan_map(std::string_view text);

}  // namespace meshmaker
