#pragma once
// Distances along the line from outside and from the ground (core, no Qt):
// geophone and shot positions from station XYZ files, horizontal distances
// from a spacing measured along the ground, the shots placed between the
// geophones, and the shift that puts end shot 1 at distance zero.
//
// Every command here gives the pick-grid cells to write (GridCellText, the
// grid's layout as in line_geometry.h); the window writes them and stores
// the grid into the project with the store-and-save step. Numbers are
// written in the signed form (" 7.5", "-10").

#include <optional>
#include <string>
#include <vector>

#include "kv16/project/project_model.h"
#include "kv16/traveltime/receiver_geometry.h"
#include "shared/station_xyz.h"

namespace kv16 {

// What reading one station XYZ file gave.
struct XyzCells {
  std::vector<GridCellText> cells;
  // Points of the file used: at most the geophones (or shots) of the line.
  int points_read = 0;
  // Points whose station names no geophone (shot) of the line: no cell is
  // written for them, though the path runs through them.
  int stations_skipped = 0;
};

// Geophone j of the file's n-th point: distance = the path length along the
// points in file order, starting half a spacing from end shot 1; every step
// rounded to the hundredth (halves to even). Z goes to the elevation cell of
// the point's station, the distance to its distance cell. Reads at most
// Nb_Geophones points.
XyzCells Geophone_Xyz_Cells(const std::vector<korvane::StationXyzPoint>& points,
                            double spacing, int nb_geophones, int nb_shots);

// Shot positions: with an offset (its absolute value) the first point lies at
// -offset and the second at 0, else the first at 0; every further point at
// the path length from the one before, steps rounded as for the geophones.
// Reads at most Nb_Shots points.
XyzCells Shot_Xyz_Cells(const std::vector<korvane::StationXyzPoint>& points, double offset,
                        int nb_geophones, int nb_shots);

// Horizontal distances of geophones 1 .. N (element 0 unused) from the
// spacing `s` measured along the ground and the elevations `z` (1 .. N):
// geophone 1 at d1, each next one sqrt(s^2 - dz^2) further. No value, with
// the first geophone j whose step from j - 1 has a height difference larger
// than the spacing, when the step has no length.
struct RealDistances {
  std::vector<double> distance;  // uncut sums
  std::optional<int> too_steep;  // the geophone that ends the run
};
RealDistances Real_Distances(const std::vector<double>& z, double s, double d1);

// The value shown for a distance: cut down to the hundredth below (7.4999
// -> 7.49). Geophone 1 keeps its typed value.
double Cut_To_Hundredth(double value);

// Where a shot goes once the geophones have their horizontal distances `d`
// (1 .. N, as written into their cells) and elevations `z` (1 .. N).
enum class ShotPlace {
  kAskOffsetStart,  // before the line: its elevation is asked, default z(1)
  kAskOffsetEnd,    // beyond Line_Length: asked, default z(N)
  kAtStart,         // at 0: the elevation of geophone 1, position kept
  kPlaced,          // position and elevation given
};
struct ShotPlacement {
  ShotPlace place = ShotPlace::kPlaced;
  std::optional<double> position;
  double elevation = 0;  // the default of the question for the asked kinds
};
// A shot at Line_Length goes half a spacing beyond geophone N; one inside
// midway between geophones k and k + 1, k = p / s rounded (halves to even)
// and kept within 1 .. N - 1, both values cut down to the hundredth.
ShotPlacement Place_Shot(double p, double line_length, double s, const std::vector<double>& d,
                         const std::vector<double>& z);

// The shift offered by the distance correction: minus the position of the
// end shot when no shift was applied (End_Shot_1 0), else minus the last
// shift. No value when the end shot names no shot of the project.
std::optional<double> Default_Shift(const ProjectModel& model, int end_shot);

// The geophone distance and shot position cells with `shift` added to the
// model's values.
std::vector<GridCellText> Shifted_Cells(const ProjectModel& model, double shift);

}  // namespace kv16
