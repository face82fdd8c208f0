#pragma once
// Gridding the velocity grid file of the last coloured section for
// contouring programs: the file read back (distance, elevation, velocity a
// line), the points placed on the lattice of the raster they came from, the
// empty nodes filled by one of three methods, and the grid written as an
// ASCII "DSAA" grid file. Standard C++ only.
//
// Lattice: the raster wrote one line per cell at X = (i - 1) * w and
// Z = bottom + (j - 1) * 0.25, so the grid's nodes are the raster's cells.
// The steps are taken from the file (the smallest gap between distinct X,
// and between distinct Z, evened out over the whole range); every point goes
// to its nearest node, and points sharing a node are averaged. A node that
// holds a point keeps its velocity in every method. The air stays blank, as
// the section leaves it: a node above the highest point of its column (a
// column without a point: above the ground between its neighbours, all of it
// beyond the outermost ones) is never filled. The other empty nodes (the
// cells below 10 m/s, a hole, the bedrock blanked below its colour
// thickness) are interpolated:
// - inverse distance: the weighted mean of the 12 nearest nodes that hold a
//   point, weights 1 / distance squared, distances in length units;
// - nearest neighbour: the velocity of the nearest such node (a tie goes to
//   the node met first in the file's order: column by column, bottom to top);
// - linear on a triangulation: the Delaunay triangulation of the nodes that
//   hold a point, built in lattice steps (one column and one row count the
//   same, so a 0.25 m row is not squeezed against a 1 m column), linear on
//   each triangle; nodes outside the triangulated area stay blank.
// The neighbours are found through a k-d tree, the triangles by walking the
// triangulation: no step costs points x nodes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/result.h"

namespace kv16 {

struct VelocityPoint {
  double x = 0;  // distance along the line
  double z = 0;  // elevation
  double v = 0;  // velocity
  bool operator==(const VelocityPoint&) const = default;
};

// Larger numbers are no distance, elevation or velocity of a section.
inline constexpr double kMaxFileNumber = 1e12;

struct VelocityGridData {
  std::vector<VelocityPoint> points;
  // Lines that did not begin with three numbers (blank lines included),
  // left out of the points.
  std::size_t skipped_lines = 0;
};

// The lines of a velocity grid file: fields separated by blanks and tabs,
// lines by CR LF, LF or CR; a line counts when its first three fields are
// each a whole number text (shared/numbers.h whole_text_number) of at most
// kMaxFileNumber in size; further fields are ignored. Never fails: what is
// not a point is counted as skipped.
VelocityGridData parse_velocity_grid_text(std::string_view text);

// The file at `path` through read_whole_file (its errors: kNotFound,
// kOpenFailed, kReadFailed, kOutOfRange above 64 MiB), then parsed.
korvane::Result<VelocityGridData> Read_Velocity_Grid_File(const std::filesystem::path& path);

enum class GridMethod { kInverseDistance, kNearestNeighbour, kTriangulation };

// The method a number of the gridding prompt grids by: 6 nearest neighbour,
// 9 triangulation, every other number inverse distance.
GridMethod grid_method_for(int16_t number);
// "Inverse Distance", "Nearest Neighbor", "Triangulation with Linear
// Interpolation".
std::string grid_method_title(GridMethod method);
// The prompt's name of a method number ("Kriging" for 2); empty for a number
// the prompt does not list.
std::string prompt_method_name(int16_t number);

// The value contouring programs read as "no value".
inline constexpr double kBlankNode = 1.70141e38;
// Refused above this many nodes (a raster has at most some 200 000 cells; an
// outside file of scattered points would ask for an endless lattice).
inline constexpr std::size_t kMaxGridNodes = 4'000'000;

struct NodeGrid {
  int nx = 0;  // columns, west to east
  int ny = 0;  // rows, bottom to top
  double x_min = 0;
  double x_step = 1;
  double y_min = 0;
  double y_step = 1;
  // Row by row from the bottom row, nx values each; a blank node holds NaN.
  std::vector<double> z;

  double x_max() const { return x_min + (nx - 1) * x_step; }
  double y_max() const { return y_min + (ny - 1) * y_step; }
  double at(int i, int j) const {
    return z[static_cast<std::size_t>(j) * static_cast<std::size_t>(nx) +
             static_cast<std::size_t>(i)];
  }
};

// The grid of `points` by `method` (see the top of this file). Errors:
// kBadFormat "no velocity" for no point; kBadFormat when the points do not
// span two columns and two rows; kOutOfRange when the lattice would exceed
// `max_nodes` nodes.
korvane::Result<NodeGrid> grid_velocities(std::span<const VelocityPoint> points, GridMethod method,
                                          std::size_t max_nodes = kMaxGridNodes);

// The grid as an ASCII grid: "DSAA", then "nx ny", "xlo xhi", "ylo yhi",
// "zlo zhi" (over the nodes that are not blank), then the rows from the
// bottom row up, ten values a line and an empty line after each row, blank
// nodes written as 1.70141e38. Lines end with CR LF.
std::string dsaa_text(const NodeGrid& grid);

// Writes dsaa_text(grid) atomically (shared/atomic_file.h): an old grid file
// stays whole when the write fails.
korvane::Status Write_Dsaa_Grid(const std::filesystem::path& path, const NodeGrid& grid);

// --- The command's rules ---------------------------------------------------

// The velocity grid file of a project: its extension replaced by "dat"
// (side_file_name); empty for an empty project path.
std::filesystem::path Velocity_Data_File_Name(std::string_view project_file);
// Whether such a name may be exported: 10 characters or more.
bool Velocity_Data_File_Name_Valid(const std::filesystem::path& data_file);
// The grid file beside the data file: its extension replaced by "grd".
std::filesystem::path Grid_File_Name(const std::filesystem::path& data_file);

// The method number from the prompt's reply: no value (the export ends) when
// the box was cancelled or the reply is not a number as a whole ("", "3abc");
// otherwise the number rounded to 16 bits, 0 (or a number beyond 16 bits)
// giving 2.
std::optional<int16_t> Gridding_Method_From_Reply(const std::optional<std::string>& reply);

}  // namespace kv16
