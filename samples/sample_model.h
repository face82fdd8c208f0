#pragma once
// The synthetic refraction lines of the suite's samples and tests: a model of
// layers parallel to a plane ground surface, the analytic travel times of its
// direct and head waves, and the SU records and station XYZ file that a
// survey of it would give.
//
// Units: distances and depths in metres, velocities in m/s, times in
// milliseconds, the sample interval in microseconds. Sample i of a trace
// (from 0) is the ground motion at time i x dt after the shot.
//
// Positions along a line are measured along the ground, as a tape lays them
// out, and layer thicknesses at right angles to it: under a ground that rises
// at a constant slope the layers dip with it, so the flat-layer times below
// hold exactly for offsets along the ground.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "shared/result.h"

namespace samples {

// Layers from the surface down. Velocities must increase downwards (no hidden
// layer); thicknesses has one entry fewer than velocities (the last layer is
// the half-space).
struct LayeredModel {
  std::vector<double> velocities;
  std::vector<double> thicknesses;
};

// The model of LINE1.su: V1 = 500 m/s over V2 = 2000 m/s at 8 m depth.
LayeredModel two_layer_model();
// The model of LINE3L.su: 500, 1500 and 3000 m/s, interfaces at 5 m and 15 m.
LayeredModel three_layer_model();
// The model of LINE2.su, the walk-through line: 450, 1600 and 3500 m/s,
// interfaces 4 m and 14 m below the ground.
LayeredModel walk_line_model();

// kInvalidArgument for fewer than two layers, sizes that do not match, a
// thickness <= 0 or velocities that do not increase.
korvane::Status check_model(const LayeredModel& model);

// Travel times for a source and receiver on the surface `offset` metres
// apart (either sign). Head waves are numbered by refractor: head wave n runs
// along the top of layer n + 1 (1 to velocities.size() - 1).
double direct_time_ms(const LayeredModel& model, double offset);
// Intercept time of head wave n: sum over the layers above of 2 h_i cos(i_i) / V_i,
// with sin(i_i) = V_i / V_(n+1).
double intercept_time_ms(const LayeredModel& model, int refractor);
// Nearest offset at which head wave n exists.
double critical_distance(const LayeredModel& model, int refractor);
// offset / V_(n+1) + intercept; no value before the critical distance.
std::optional<double> head_wave_time_ms(const LayeredModel& model, int refractor, double offset);
// The first arrival: the earliest of the direct wave and every head wave.
double first_arrival_ms(const LayeredModel& model, double offset);

// Where the line lies on the map: the map coordinates of position 0 and the
// line's horizontal direction as a unit vector (east, north).
struct MapPlacement {
  double easting = 0.0;
  double northing = 0.0;
  double east = 1.0;
  double north = 0.0;
};

// Where the shots and geophones of the line stand (positions along the line,
// elevations) and how its traces are sampled.
struct LineGeometry {
  std::vector<double> shots;      // shot positions, m
  std::vector<double> geophones;  // geophone positions, m
  double elevation = 100.0;       // of the ground at position 0, m
  // Rise of the ground per metre along it (the sine of its slope); 0 is a
  // flat line with every station at `elevation`.
  double slope = 0.0;
  // How the trace headers hold elevations: scalel 1 whole metres (rounded),
  // -100 hundredths of a metre.
  int16_t scalel = 1;
  MapPlacement map;
  int16_t dt_us = 250;
  int ns = 1000;
};

// 24 geophones 5 m apart from 2.5 m to 117.5 m, five shots at 0, 30, 60, 90
// and 120 m: two end shots half a spacing outside the spread, three inside
// half-way between geophones. Flat, at 100 m.
LineGeometry sample_geometry();

// The walk-through line LINE2: the geophones of sample_geometry(), seven
// shots at -40, 0, 30, 60, 90, 120 and 160 m (the first and the last off the
// ends, 40 m beyond the end shots and 42.5 m from the end geophones, past
// the 34.4 m crossover to the deepest refractor, so that every geophone sees
// it from both off-end shots), a ground that rises 1.6 m in 100 m through
// 100.48 m at position 0 (99.84 m at the first shot, 103.04 m at the last),
// elevations in hundredths in the headers, and a line that runs
// towards the north-east (0.8 east and 0.6 north a metre) from easting 1000,
// northing 2000 at position 0.
LineGeometry walk_line_geometry();

// The ground's elevation at a position along the line.
double elevation_at(const LineGeometry& geometry, double position);

// The map coordinates of a station at a position along the line, each
// rounded to the millimetre as a survey lists them.
struct MapPoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};
MapPoint map_point(const LineGeometry& geometry, double position);

// How the traces are made: a causal wavelet sin(2 pi f tau) exp(-tau f) that
// starts at each arrival (tau = 0) with its full slope, scaled by
// 1000 / sqrt(offset); the first arrival at full strength, later ones at
// `later_arrival_gain`; plus uniform noise in +-noise, the same for a given seed.
struct TraceSynthesis {
  double wavelet_hz = 60.0;
  double later_arrival_gain = 0.6;
  double noise = 0.5;
  uint64_t seed = 20240611;
};

// The ns samples of the trace of a receiver `offset` metres from its shot;
// `trace_number` varies the noise from trace to trace.
std::vector<float> synthetic_trace(const LayeredModel& model, double offset,
                                   const LineGeometry& geometry, const TraceSynthesis& synthesis,
                                   int64_t trace_number);

// Writes the whole line as one SU file, shot after shot and geophone after
// geophone within a shot (trace k = (shot - 1) x geophones + geophone), with
// tracl = k, fldr = ep = shot number, tracf = geophone number, trid = 1, ns,
// dt, selev and gelev (scaled by the geometry's scalel), sx and gx in
// decimetres (scalco -10, since the geophones stand on half metres); fbp
// holds the first arrival of the model in tenths of a ms, as a picked line
// carries it. The file is written beside its final name and renamed over it,
// so an older file is never left half written.
korvane::Status write_line(const std::filesystem::path& path, const LayeredModel& model,
                           const LineGeometry& geometry, const TraceSynthesis& synthesis = {});

// Writes the station XYZ file of the line's geophones (shared/station_xyz.h):
// station j = geophone j, its map_point. Written in place of an older file
// only once whole.
korvane::Status write_geophone_xyz(const std::filesystem::path& path, const LineGeometry& geometry);
// The same for the shots: station i = shot i.
korvane::Status write_shot_xyz(const std::filesystem::path& path, const LineGeometry& geometry);
// The shots under survey station numbers, first_station for shot 1 and one
// more a shot: the stations the results window numbers from the project's
// name (LINE2, no leading number: -1 for shot 2, the first on the line, so
// first_station -2).
korvane::Status write_shot_station_xyz(const std::filesystem::path& path,
                                       const LineGeometry& geometry, int first_station);

}  // namespace samples
