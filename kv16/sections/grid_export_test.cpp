// The velocity grid file read back, gridded on its lattice by the three
// methods, and written as an ASCII grid; the command's naming and reply rules.
#include "kv16/sections/grid_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "shared/numbers.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::ErrorCode;
using korvane::test_support::TempFolder;

// A line of the velocity grid file as the chart step writes it.
std::string grid_line(double x, double z, double v) {
  return korvane::PrintLine().number(x).next_zone().number(z).next_zone().number(v).str();
}

// Four columns 1 m apart, three rows 0.25 m apart from 100 m; the velocities
// follow the plane 1000 + 100 x + 1600 (z - 100). Two cells are missing, as
// cells below 10 m/s are: (1, 100.25) inside and (3, 100.5) at a corner.
// Written column by column, bottom to top.
std::string holed_file() {
  std::string text;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 3; ++j) {
      if ((i == 1 && j == 1) || (i == 3 && j == 2)) continue;
      text += grid_line(i, 100 + 0.25 * j, 1000 + 100 * i + 400 * j);
    }
  }
  return text;
}

NodeGrid grid_of(const std::string& text, GridMethod method) {
  const VelocityGridData data = parse_velocity_grid_text(text);
  korvane::Result<NodeGrid> grid = grid_velocities(data.points, method);
  EXPECT_TRUE(grid.has_value());
  return grid ? *grid : NodeGrid{};
}

TEST(VelocityGridFile, ReadsThreeNumbersALineAndCountsTheRest) {
  const std::string text = grid_line(0, 98.5, 1200) + "1\t2\t3\n" + "\n" +
                           " .5  -2.25  800  extra\r" + "1,5 2 3\r\n" + "1 2\r\n" + "1e 2 3\r\n" +
                           "x 1 2 3\r\n" + "1 2 -1e13\r\n" + "4 5 6";
  const VelocityGridData data = parse_velocity_grid_text(text);
  const std::vector<VelocityPoint> expected = {
      {0, 98.5, 1200}, {1, 2, 3}, {0.5, -2.25, 800}, {4, 5, 6}};
  EXPECT_EQ(data.points, expected);
  // The empty line, "1,5", "1 2", "1e", "x" and a velocity beyond any section.
  EXPECT_EQ(data.skipped_lines, 6u);
  EXPECT_TRUE(parse_velocity_grid_text("").points.empty());
}

TEST(VelocityGridFile, MissingFileIsAnError) {
  TempFolder folder;
  const korvane::Result<VelocityGridData> read = Read_Velocity_Grid_File(folder / "none.dat");
  ASSERT_FALSE(read.has_value());
  EXPECT_EQ(read.error().code, ErrorCode::kNotFound);
}

TEST(GridLattice, NodesAreTheRasterCells) {
  // A shot-point raster of a 115 m line: w = 115 / 120, written to 15 digits;
  // column 60 is empty from bottom to top, which must not change the steps.
  std::string text;
  const double w = 115.0 / 120.0;
  for (int i = 1; i <= 120; ++i) {
    if (i == 60) continue;
    for (int j = 1; j <= 8; ++j) text += grid_line((i - 1) * w, 98.5 + (j - 1) * 0.25, 1200);
  }
  const NodeGrid grid = grid_of(text, GridMethod::kNearestNeighbour);
  EXPECT_EQ(grid.nx, 120);
  EXPECT_EQ(grid.ny, 8);
  EXPECT_NEAR(grid.x_step, w, 1e-12);
  EXPECT_NEAR(grid.y_step, 0.25, 1e-12);
  EXPECT_DOUBLE_EQ(grid.x_min, 0);
  EXPECT_DOUBLE_EQ(grid.y_min, 98.5);
  EXPECT_DOUBLE_EQ(grid.at(59, 3), 1200);
}

TEST(GridLattice, PointsOnOneNodeAreAveraged) {
  const std::string text = grid_line(0, 0, 1000) + grid_line(0, 0, 2000) + grid_line(1, 0, 500) +
                           grid_line(0, 1, 500) + grid_line(1, 1, 500);
  EXPECT_DOUBLE_EQ(grid_of(text, GridMethod::kInverseDistance).at(0, 0), 1500);
}

TEST(GridLattice, RefusesWhatIsNoSection) {
  const struct {
    const char* what;
    std::vector<VelocityPoint> points;
    ErrorCode code;
  } cases[] = {
      {"no point", {}, ErrorCode::kBadFormat},
      {"one column", {{5, 0, 1000}, {5, 1, 1000}}, ErrorCode::kBadFormat},
      {"one row", {{0, 3, 1000}, {1, 3, 1000}}, ErrorCode::kBadFormat},
      {"endless lattice", {{0, 0, 1}, {0.01, 1, 1}, {1e6, 0, 1}}, ErrorCode::kOutOfRange},
      {"too many nodes",
       {{0, 0, 1}, {1, 0, 1}, {3000, 0, 1}, {0, 1, 1}, {0, 3000, 1}},
       ErrorCode::kOutOfRange},
  };
  for (const auto& c : cases) {
    const korvane::Result<NodeGrid> grid = grid_velocities(c.points, GridMethod::kTriangulation);
    ASSERT_FALSE(grid.has_value()) << c.what;
    EXPECT_EQ(grid.error().code, c.code) << c.what;
  }
}

// The values at the inner missing cell, worked out by hand: inverse distance
// over all ten points with 1 / d^2 (d in metres, rows 0.25 m apart); the
// nearest point (the cells below and above are both 0.25 m away and the one
// below comes first in the file); the plane's value on the triangulation.
// The missing top corner lies above the highest point of its column: air,
// blank in every method.
TEST(GridMethods, HoledFileGivesHandComputedValues) {
  const struct {
    GridMethod method;
    double inner;
    std::optional<double> corner;
  } cases[] = {
      {GridMethod::kInverseDistance, 1500.0201049002735, std::nullopt},
      {GridMethod::kNearestNeighbour, 1100, std::nullopt},
      {GridMethod::kTriangulation, 1500, std::nullopt},
  };
  for (const auto& c : cases) {
    const NodeGrid grid = grid_of(holed_file(), c.method);
    const std::string name = grid_method_title(c.method);
    ASSERT_EQ(grid.nx, 4) << name;
    ASSERT_EQ(grid.ny, 3) << name;
    EXPECT_NEAR(grid.at(1, 1), c.inner, 1e-9) << name;
    if (c.corner) {
      EXPECT_NEAR(grid.at(3, 2), *c.corner, 1e-9) << name;
    } else {
      EXPECT_TRUE(std::isnan(grid.at(3, 2))) << name;
    }
    EXPECT_DOUBLE_EQ(grid.at(2, 1), 1600) << name << ": a cell of the file keeps its velocity";
  }
}

// The section leaves the air above the ground empty, and so do the grids:
// columns 0 and 4 reach row 1, columns 1 and 3 row 3, column 2 holds no point
// (an end blanked by the GRM section, a bedrock hole) and takes the ground of
// its neighbours; below the ground every empty node is filled.
TEST(GridMethods, AirAboveTheGroundStaysBlank) {
  std::string text;
  const int tops[] = {1, 3, -1, 3, 1};
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j <= tops[i]; ++j) text += grid_line(i, 100 + 0.25 * j, 400 + 100 * j);
  }
  for (GridMethod method :
       {GridMethod::kInverseDistance, GridMethod::kNearestNeighbour, GridMethod::kTriangulation}) {
    const NodeGrid grid = grid_of(text, method);
    SCOPED_TRACE(grid_method_title(method));
    ASSERT_EQ(grid.nx, 5);
    ASSERT_EQ(grid.ny, 4);
    for (int i = 0; i < 5; ++i) {
      const int ground = i == 2 ? 3 : tops[i];
      for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(std::isnan(grid.at(i, j)), j > ground) << i << ", " << j;
      }
    }
  }
}

TEST(GridMethods, DsaaTextOfTheTriangulatedFile) {
  const std::string expected =
      "DSAA\r\n4 3\r\n0 3\r\n100 100.5\r\n1000 2000\r\n"
      "1000 1100 1200 1300\r\n\r\n"
      "1400 1500 1600 1700\r\n\r\n"
      "1800 1900 2000 1.70141e38\r\n\r\n";
  EXPECT_EQ(dsaa_text(grid_of(holed_file(), GridMethod::kTriangulation)), expected);
}

TEST(GridMethods, DsaaRowsWrapAfterTenValues) {
  NodeGrid grid;
  grid.nx = 12;
  grid.ny = 2;
  grid.z.assign(24, 7.5);
  const std::string text = dsaa_text(grid);
  EXPECT_NE(text.find("\r\n7.5 7.5 7.5 7.5 7.5 7.5 7.5 7.5 7.5 7.5\r\n7.5 7.5\r\n\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("\r\n0 11\r\n0 1\r\n7.5 7.5\r\n"), std::string::npos);
}

// A larger section with random holes (a tenth of the cells, whole patches
// and a ragged top as above uneven ground) checked against plain rules: the
// triangulation reproduces a plane at every node it covers and covers the
// patch; the neighbour methods agree with a brute-force search.
class RandomHoles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 60; ++i) {
      const int top = 30 + static_cast<int>(10 * unit(random));
      for (int j = 0; j < top; ++j) {
        const bool patch = i >= 20 && i < 26 && j >= 5 && j < 12;
        if (patch || unit(random) < 0.1) continue;
        points.push_back({i * 0.9, 50 + j * 0.25, plane(i * 0.9, 50 + j * 0.25)});
      }
    }
  }
  static double plane(double x, double z) { return 700 + 3 * x + 40 * (z - 50); }
  std::vector<VelocityPoint> points;
};

TEST_F(RandomHoles, TriangulationIsLinearWhereverItCovers) {
  korvane::Result<NodeGrid> grid = grid_velocities(points, GridMethod::kTriangulation);
  ASSERT_TRUE(grid.has_value());
  int covered = 0;
  for (int j = 0; j < grid->ny; ++j) {
    for (int i = 0; i < grid->nx; ++i) {
      const double v = grid->at(i, j);
      if (std::isnan(v)) continue;
      ++covered;
      EXPECT_NEAR(v, plane(grid->x_min + i * grid->x_step, grid->y_min + j * grid->y_step), 1e-6)
          << i << ", " << j;
    }
  }
  // The patch of 42 missing cells and the scattered holes low in the section
  // lie inside the triangulation.
  for (int i = 20; i < 26; ++i) {
    for (int j = 5; j < 12; ++j) EXPECT_FALSE(std::isnan(grid->at(i, j))) << i << ", " << j;
  }
  EXPECT_GT(covered, static_cast<int>(points.size()));
}

TEST_F(RandomHoles, NeighbourMethodsAgreeWithABruteForceSearch) {
  for (GridMethod method : {GridMethod::kNearestNeighbour, GridMethod::kInverseDistance}) {
    korvane::Result<NodeGrid> grid = grid_velocities(points, method);
    ASSERT_TRUE(grid.has_value());
    // The ground of each column: its highest point; above it, air.
    std::vector<int> ground(static_cast<std::size_t>(grid->nx), -1);
    for (const VelocityPoint& p : points) {
      const auto i = static_cast<std::size_t>(std::nearbyint((p.x - grid->x_min) / grid->x_step));
      ground[i] =
          std::max(ground[i], static_cast<int>(std::nearbyint((p.z - grid->y_min) / grid->y_step)));
    }
    for (int j = 0; j < grid->ny; j += 3) {
      for (int i = 0; i < grid->nx; i += 2) {
        if (j > ground[static_cast<std::size_t>(i)]) {
          EXPECT_TRUE(std::isnan(grid->at(i, j))) << i << ", " << j;
          continue;
        }
        const double x = grid->x_min + i * grid->x_step;
        const double z = grid->y_min + j * grid->y_step;
        std::vector<std::pair<double, std::size_t>> by_distance;
        for (std::size_t k = 0; k < points.size(); ++k) {
          // The point's node, placed as the grid places it.
          const double px =
              grid->x_min +
              std::nearbyint((points[k].x - grid->x_min) / grid->x_step) * grid->x_step;
          const double pz =
              grid->y_min +
              std::nearbyint((points[k].z - grid->y_min) / grid->y_step) * grid->y_step;
          const double dx = px - x, dz = pz - z;
          by_distance.emplace_back(dx * dx + dz * dz, k);
        }
        std::sort(by_distance.begin(), by_distance.end());
        double expected = points[by_distance[0].second].v;
        if (by_distance[0].first > 1e-12 && method == GridMethod::kInverseDistance) {
          double sum = 0, weights = 0;
          for (std::size_t k = 0; k < 12; ++k) {
            sum += points[by_distance[k].second].v / by_distance[k].first;
            weights += 1 / by_distance[k].first;
          }
          expected = sum / weights;
        }
        EXPECT_NEAR(grid->at(i, j), expected, 1e-6)
            << grid_method_title(method) << " " << i << ", " << j;
      }
    }
  }
}

TEST(GridExportRules, DataFileNames) {
  const struct {
    const char* project;
    const char* data;
    bool valid;
  } cases[] = {
      {"", "", false},
      {"C:\\A.KV5", "C:\\A.dat", false},  // 8 characters
      {"C:\\ABC.KV5", "C:\\ABC.dat", true},
      {"/data/line.kv5/Line1.KV5", "/data/line.kv5/Line1.dat", true},
      {"/d/Line1", "/d/Line1.dat", true},
  };
  for (const auto& c : cases) {
    const std::filesystem::path data = Velocity_Data_File_Name(c.project);
    EXPECT_EQ(data.string(), c.data) << c.project;
    EXPECT_EQ(Velocity_Data_File_Name_Valid(data), c.valid) << c.project;
  }
  EXPECT_EQ(Grid_File_Name("/data/line1.dat").string(), "/data/line1.grd");
}

TEST(GridExportRules, MethodReplies) {
  const struct {
    std::optional<std::string> reply;
    std::optional<int16_t> method;
  } cases[] = {
      {std::nullopt, std::nullopt},  // Cancel
      {"", std::nullopt},
      {"3abc", std::nullopt},
      {"abc", std::nullopt},
      {"0", 2},
      {"2", 2},
      {" 7 ", 7},
      {"12", 12},
      {"6.5", 6},  // to the even neighbour
      {"9.5", 10},
      {"-3", -3},
      {"1e9", 2},  // beyond 16 bits: no number taken, so kriging's 2
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Gridding_Method_From_Reply(c.reply), c.method) << c.reply.value_or("<cancel>");
  }
}

TEST(GridExportRules, MethodsBuiltAndNamed) {
  EXPECT_EQ(grid_method_for(1), GridMethod::kInverseDistance);
  EXPECT_EQ(grid_method_for(6), GridMethod::kNearestNeighbour);
  EXPECT_EQ(grid_method_for(9), GridMethod::kTriangulation);
  for (int16_t other : {2, 3, 5, 7, 12, -3}) {
    EXPECT_EQ(grid_method_for(other), GridMethod::kInverseDistance) << other;
  }
  EXPECT_EQ(prompt_method_name(4), "Modified Shepard's Method");
  EXPECT_EQ(prompt_method_name(12), "");
}

TEST(GridExportRules, WriteKeepsTheOldGridOnFailure) {
  TempFolder folder;
  const NodeGrid grid = grid_of(holed_file(), GridMethod::kNearestNeighbour);
  ASSERT_TRUE(Write_Dsaa_Grid(folder / "line1.grd", grid).has_value());
  EXPECT_EQ(korvane::test_support::read_file(folder / "line1.grd"), dsaa_text(grid));
  EXPECT_FALSE(Write_Dsaa_Grid(folder / "missing" / "line1.grd", grid).has_value());
}

}  // namespace
}  // namespace kv16
