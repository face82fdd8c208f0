// kv16's distances from a station XYZ file and from the ground: the pick-grid
// cells from the geophone and shot points (only rows and columns of the
// grid, at most one point a geophone or shot), the horizontal distances from
// the elevations, and each shot placed among the geophones.
// Input: the geophones and shots (a byte each, 0 to 48), the spacing and
// the offset in tenths (two bytes each), then the station XYZ file.

#include <cmath>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/input_fields.h"
#include "kv16/sections/distance_corrections.h"

namespace {

using korvane::fuzz::expect;

void expect_cells(const kv16::XyzCells& read, size_t points, int count, int rows, int columns) {
  expect(read.points_read == std::min<int>(count, static_cast<int>(points)),
         "a point a geophone or shot, in file order");
  expect(read.stations_skipped <= read.points_read &&
             read.cells.size() == 2 * static_cast<size_t>(read.points_read - read.stations_skipped),
         "two cells a point of the line");
  for (const kv16::GridCellText& cell : read.cells) {
    expect(cell.row >= 1 && cell.row <= rows && cell.column >= 1 && cell.column <= columns,
           "a cell of the pick grid");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korvane::fuzz::InputFields fields(data, size);
  const int geophones = fields.byte() % 49;
  const int shots = fields.byte() % 49;
  const double spacing = fields.int16() / 10.0;
  const double offset = fields.int16() / 10.0;
  const auto points = korvane::read_station_xyz(fields.rest());
  if (!points) return 0;

  // The grid: a row a geophone, then position and elevation; a column a shot,
  // then distance and elevation.
  const int rows = geophones + 2;
  const int columns = shots + 2;
  expect_cells(kv16::Geophone_Xyz_Cells(*points, spacing, geophones, shots), points->size(),
               geophones, rows, columns);
  expect_cells(kv16::Shot_Xyz_Cells(*points, offset, geophones, shots), points->size(), shots, rows,
               columns);

  // The points' elevations as the geophones', and every X as a shot position.
  std::vector<double> z(static_cast<size_t>(geophones) + 1, 0.0);
  for (int j = 1; j <= geophones && static_cast<size_t>(j) <= points->size(); ++j) {
    z[static_cast<size_t>(j)] = (*points)[static_cast<size_t>(j - 1)].z;
  }
  if (!(spacing > 0)) return 0;
  const kv16::RealDistances real = kv16::Real_Distances(z, spacing, spacing / 2);
  expect(real.distance.size() == z.size(), "a distance a geophone");
  if (real.too_steep) {
    expect(*real.too_steep >= 2 && *real.too_steep <= geophones, "a steep step names a geophone");
    return 0;
  }
  std::vector<double> d(z.size(), 0.0);
  for (int j = 1; j <= geophones; ++j) {
    d[static_cast<size_t>(j)] =
        j == 1 ? spacing / 2 : kv16::Cut_To_Hundredth(real.distance[static_cast<size_t>(j)]);
  }
  const double line_length = spacing * geophones;
  for (const korvane::StationXyzPoint& point : *points) {
    const kv16::ShotPlacement placed = kv16::Place_Shot(point.x, line_length, spacing, d, z);
    expect(placed.place != kv16::ShotPlace::kPlaced || placed.position.has_value(),
           "a placed shot has its position");
  }
  return 0;
}
