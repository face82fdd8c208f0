#pragma once
// The synthetic refraction line of the suite's samples and tests: a model of
// flat layers under a flat surface, the analytic travel times of its direct
// and head waves, and the SU records that a survey of it would give.
//
// Units: distances and depths in metres, velocities in m/s, times in
// milliseconds, the sample interval in microseconds. Sample i of a trace
// (from 0) is the ground motion at time i x dt after the shot.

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

// Where the shots and geophones of the line stand (positions along the line,
// elevations) and how its traces are sampled.
struct LineGeometry {
  std::vector<double> shots;      // shot positions, m
  std::vector<double> geophones;  // geophone positions, m
  double elevation = 100.0;       // of every shot and geophone, m
  int16_t dt_us = 250;
  int ns = 1000;
};

// 24 geophones 5 m apart from 2.5 m to 117.5 m, five shots at 0, 30, 60, 90
// and 120 m: two end shots half a spacing outside the spread, three inside
// half-way between geophones.
LineGeometry sample_geometry();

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
// dt, selev and gelev (scalel 1), sx and gx in decimetres (scalco -10, since
// the geophones stand on half metres); fbp holds the first arrival of the
// model in tenths of a ms, as a picked line carries it. The file is
// written beside its final name and renamed over it, so an older file is
// never left half written.
korvane::Status write_line(const std::filesystem::path& path, const LayeredModel& model,
                           const LineGeometry& geometry, const TraceSynthesis& synthesis = {});

}  // namespace samples
