#include "kv16/sections/distance_corrections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace kv16 {
namespace {

using korvane::StationXyzPoint;

std::pair<int, int> key(int row, int column) {
  return {row, column};
}

std::map<std::pair<int, int>, std::string> by_cell(const std::vector<GridCellText>& cells) {
  std::map<std::pair<int, int>, std::string> out;
  for (const auto& cell : cells) out[{cell.row, cell.column}] = cell.text;
  return out;
}

TEST(XyzCells, WorkedExampleOfGeophonesAndShots) {
  // Three geophones, three shots: distance column 4, elevation column 5.
  const std::vector<StationXyzPoint> geophones = {
      {"1", 0, 0, 100}, {"2", 4, 3, 101}, {"3", 8, 6, 103}};
  const XyzCells g = Geophone_Xyz_Cells(geophones, 5, 3, 3);
  auto cells = by_cell(g.cells);
  EXPECT_EQ(cells[key(1, 4)], " 2.5");
  EXPECT_EQ(cells[key(2, 4)], " 7.5");
  EXPECT_EQ(cells[key(3, 4)], " 12.5");
  EXPECT_EQ(cells[key(3, 5)], " 103");
  EXPECT_EQ(g.points_read, 3);

  const std::vector<StationXyzPoint> shots = {
      {"1", -12, 0, 90}, {"2", 0, 0, 91}, {"3", 30, 40, 92}};
  // The offset is taken as its absolute value.
  const XyzCells s = Shot_Xyz_Cells(shots, -10, 3, 3);
  cells = by_cell(s.cells);
  EXPECT_EQ(cells[key(4, 1)], "-10");
  EXPECT_EQ(cells[key(4, 2)], " 0");
  EXPECT_EQ(cells[key(4, 3)], " 50");
  EXPECT_EQ(cells[key(5, 3)], " 92");

  // No offset: the first point is end shot 1 whatever its coordinates.
  cells = by_cell(Shot_Xyz_Cells(shots, 0, 3, 3).cells);
  EXPECT_EQ(cells[key(4, 1)], " 0");
  EXPECT_EQ(cells[key(4, 2)], " 12");
}

TEST(XyzCells, FileOrderNotStationOrder) {
  const std::vector<StationXyzPoint> points = {
      {"3", 0, 0, 103}, {"1", 3, 4, 101}, {"2", 3, 4, 102}};
  auto cells = by_cell(Geophone_Xyz_Cells(points, 5, 3, 1).cells);
  EXPECT_EQ(cells[key(3, 2)], " 2.5");
  EXPECT_EQ(cells[key(1, 2)], " 7.5");
  EXPECT_EQ(cells[key(2, 2)], " 7.5");  // the same point twice: a step of 0
  EXPECT_EQ(cells[key(1, 3)], " 101");
}

TEST(XyzCells, StationsOutsideTheLineSkippedExtraPointsIgnoredLongStepsKept) {
  const std::vector<StationXyzPoint> points = {{"1", 0, 0, 1},     {"9", 0, 400, 2},
                                               {"2", 0, 800.006, 3}, {"x", 0, 900, 4},
                                               {"3", 0, 1000, 5}};
  const XyzCells g = Geophone_Xyz_Cells(points, 5, 3, 1);
  EXPECT_EQ(g.points_read, 3);
  EXPECT_EQ(g.stations_skipped, 1);
  auto cells = by_cell(g.cells);
  EXPECT_EQ(cells.size(), 4u);  // stations 1 and 2 only
  // Steps beyond 327.67 are kept; each is rounded to the hundredth.
  EXPECT_EQ(cells[key(2, 2)], " 802.51");
  EXPECT_EQ(cells.count(key(3, 2)), 0u);

  // A short file reads what it has.
  EXPECT_EQ(Geophone_Xyz_Cells({{"1", 0, 0, 1}}, 5, 3, 1).points_read, 1);
}

TEST(RealDistances, FromTheSpacingAlongTheGround) {
  RealDistances flat = Real_Distances({0, 100, 100, 100}, 5, 2.5);
  EXPECT_FALSE(flat.too_steep);
  EXPECT_DOUBLE_EQ(flat.distance[3], 12.5);

  RealDistances slope = Real_Distances({0, 100, 103}, 5, 2.5);
  EXPECT_DOUBLE_EQ(slope.distance[2], 6.5);

  // 7.4999 is shown 7.49; the next geophone goes on from 7.4999.
  const double dz = std::sqrt(25 - 4.9999 * 4.9999);
  RealDistances cut = Real_Distances({0, 100, 100 + dz, 100 + dz}, 5, 2.5);
  EXPECT_NEAR(cut.distance[2], 7.4999, 1e-9);
  EXPECT_EQ(Cut_To_Hundredth(cut.distance[2]), 7.49);
  EXPECT_NEAR(cut.distance[3], 12.4999, 1e-9);
  EXPECT_EQ(Cut_To_Hundredth(7.3), 7.3);

  RealDistances steep = Real_Distances({0, 100, 106, 106}, 5, 2.5);
  EXPECT_EQ(steep.too_steep, 2);
}

TEST(PlaceShot, EveryKindOfShot) {
  // Geophones at 2.5 .. 22.5 with elevations 100 .. 104; line length 25.
  const std::vector<double> d = {0, 2.5, 7.5, 12.5, 17.5, 22.5};
  const std::vector<double> z = {0, 100, 101, 102, 103, 104};
  const struct {
    double p;
    ShotPlace place;
    std::optional<double> position;
    double elevation;
  } rows[] = {
      {-5, ShotPlace::kAskOffsetStart, std::nullopt, 100},
      {30, ShotPlace::kAskOffsetEnd, std::nullopt, 104},
      {0, ShotPlace::kAtStart, std::nullopt, 100},
      {25, ShotPlace::kPlaced, 25, 104},
      {12.5, ShotPlace::kPlaced, 10, 101.5},    // k = 2 (2.5 to even)
      {17.5, ShotPlace::kPlaced, 20, 103.5},    // k = 4
      {1, ShotPlace::kPlaced, 5, 100.5},        // k = 0: the first pair
      {24, ShotPlace::kPlaced, 20, 103.5},      // k = 5: the last pair
  };
  for (const auto& row : rows) {
    const ShotPlacement placed = Place_Shot(row.p, 25, 5, d, z);
    EXPECT_EQ(placed.place, row.place) << row.p;
    EXPECT_EQ(placed.position, row.position) << row.p;
    EXPECT_EQ(placed.elevation, row.elevation) << row.p;
  }
}

TEST(DistanceShift, DefaultAndCells) {
  ProjectModel model;
  model.Nb_Geophones = 2;
  model.Nb_Shots = 2;
  Size_Project_Arrays(model);
  model.Receiver_Table(receiver_row::kDistance, 1) = 6;
  model.Receiver_Table(receiver_row::kDistance, 2) = 11;
  model.Shot_Position[1] = -6.5;
  model.Shot_Position[2] = 3.5;
  EXPECT_EQ(Default_Shift(model, 2), -3.5);
  EXPECT_FALSE(Default_Shift(model, 0));
  EXPECT_FALSE(Default_Shift(model, 3));
  auto cells = by_cell(Shifted_Cells(model, -3.5));
  EXPECT_EQ(cells[key(1, 3)], " 2.5");
  EXPECT_EQ(cells[key(2, 3)], " 7.5");
  EXPECT_EQ(cells[key(3, 1)], "-10");
  EXPECT_EQ(cells[key(3, 2)], " 0");
  model.End_Shot_1 = -3.5;
  EXPECT_EQ(Default_Shift(model, 0), 3.5);
}

}  // namespace
}  // namespace kv16
