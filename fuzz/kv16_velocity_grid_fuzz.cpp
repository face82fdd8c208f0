// kv16's velocity grid file as the grid export reads it, then gridded by
// each method on a lattice of at most 20 000 nodes: every point read is a
// finite number, and every node is blank (triangulation only) or lies
// between the smallest and the largest velocity read, since each method
// takes a value, a weighted mean or a point of a triangle.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "kv16/sections/grid_export.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv16;
  const auto path = korvane::fuzz::write_scratch_file("line1.dat", {data, size});
  korvane::Result<VelocityGridData> read = Read_Velocity_Grid_File(path);
  korvane::fuzz::expect(read.has_value(), "an existing small file is always read");
  if (!read) return 0;
  double lo = INFINITY, hi = -INFINITY;
  for (const VelocityPoint& p : read->points) {
    korvane::fuzz::expect(std::isfinite(p.x) && std::isfinite(p.z) && std::isfinite(p.v),
                          "points are finite");
    lo = std::min(lo, p.v);
    hi = std::max(hi, p.v);
  }
  if (read->points.empty()) return 0;
  const double slack = 1e-9 * std::max({1.0, std::abs(lo), std::abs(hi)});
  for (GridMethod method :
       {GridMethod::kInverseDistance, GridMethod::kNearestNeighbour, GridMethod::kTriangulation}) {
    korvane::Result<NodeGrid> grid = grid_velocities(read->points, method, 20'000);
    if (!grid) continue;
    korvane::fuzz::expect(grid->nx >= 2 && grid->ny >= 2 &&
                              grid->z.size() == static_cast<size_t>(grid->nx) *
                                                    static_cast<size_t>(grid->ny),
                          "a grid holds nx * ny nodes");
    for (double z : grid->z) {
      if (std::isnan(z)) continue;
      korvane::fuzz::expect(z >= lo - slack && z <= hi + slack,
                            "a node lies within the velocities read");
    }
    // The neighbour methods leave only the air blank: above a blank node of
    // a column every node is blank.
    if (method == GridMethod::kTriangulation) continue;
    for (int i = 0; i < grid->nx; ++i) {
      bool air = false;
      for (int j = 0; j < grid->ny; ++j) {
        const bool blank = std::isnan(grid->at(i, j));
        korvane::fuzz::expect(!air || blank, "the neighbour methods leave only the air blank");
        air = air || blank;
      }
    }
    korvane::fuzz::expect(dsaa_text(*grid).rfind("DSAA\r\n", 0) == 0, "the grid text starts DSAA");
  }
  return 0;
}
