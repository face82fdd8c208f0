#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "samples/sample_model.h"
#include "shared/numbers.h"
#include "shared/station_xyz.h"
#include "shared/su_file.h"

namespace samples {
namespace {

using korvane::FileAccess;
using korvane::Result;
using korvane::SuFile;
using korvane::TraceView;
using korvane::Visit;

const std::filesystem::path kLineDir = KORVANE_SAMPLE_LINE_DIR;
const std::filesystem::path kWalkLineDir = KORVANE_WALK_LINE_DIR;

TEST(SampleModel, TwoLayerTimesAreThoseWorkedOutByHand) {
  const LayeredModel m = two_layer_model();
  ASSERT_TRUE(check_model(m));
  // sin(ic) = 500 / 2000 = 0.25, cos(ic) = 0.968246.
  EXPECT_NEAR(intercept_time_ms(m, 1), 2 * 8 * 0.9682458 / 500 * 1000, 1e-4);
  EXPECT_NEAR(critical_distance(m, 1), 2 * 8 * 0.25 / 0.9682458, 1e-5);
  EXPECT_DOUBLE_EQ(direct_time_ms(m, -12.5), 25.0);
  EXPECT_FALSE(head_wave_time_ms(m, 1, 4.0).has_value());
  // Crossover at 2h sqrt((V2 + V1) / (V2 - V1)): both waves arrive together.
  const double crossover = 16.0 * std::sqrt(2500.0 / 1500.0);
  EXPECT_NEAR(first_arrival_ms(m, crossover), direct_time_ms(m, crossover), 1e-9);
  EXPECT_NEAR(*head_wave_time_ms(m, 1, crossover), direct_time_ms(m, crossover), 1e-9);
  EXPECT_DOUBLE_EQ(first_arrival_ms(m, 117.5), 117.5 / 2.0 + intercept_time_ms(m, 1));
  EXPECT_DOUBLE_EQ(first_arrival_ms(m, 2.5), 5.0);
}

TEST(SampleModel, FirstArrivalsGiveBackVelocitiesAndDepths) {
  // Slopes and intercepts read off the first-arrival curve, inverted with the
  // textbook formulas for flat layers, must give the model back. Each row
  // reads its three segments where that wave arrives first.
  struct Row {
    const char* name;
    LayeredModel model;
    double direct[2], head1[2], head2[2];
  };
  const Row rows[] = {
      {.name = "LINE3L",
       .model = three_layer_model(),
       .direct = {2.5, 7.5},
       .head1 = {20.0, 30.0},
       .head2 = {80.0, 115.0}},
      // Crossovers at 10.7 m and 34.4 m.
      {.name = "LINE2",
       .model = walk_line_model(),
       .direct = {2.5, 7.5},
       .head1 = {12.5, 32.5},
       .head2 = {37.5, 147.5}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const LayeredModel& m = row.model;
    ASSERT_TRUE(check_model(m));
    const auto line = [&](const double(&x)[2], double& v, double& ti) {
      const double t1 = first_arrival_ms(m, x[0]), t2 = first_arrival_ms(m, x[1]);
      v = 1000.0 * (x[1] - x[0]) / (t2 - t1);
      ti = t1 - (t2 - t1) / (x[1] - x[0]) * x[0];
    };
    double v1, ti0, v2, ti1, v3, ti2;
    line(row.direct, v1, ti0);
    line(row.head1, v2, ti1);
    line(row.head2, v3, ti2);
    EXPECT_NEAR(v1, m.velocities[0], 1e-6);
    EXPECT_NEAR(v2, m.velocities[1], 1e-6);
    EXPECT_NEAR(v3, m.velocities[2], 1e-6);
    EXPECT_NEAR(ti0, 0.0, 1e-9);
    const double h1 = ti1 / 1000.0 * v1 * v2 / (2.0 * std::sqrt(v2 * v2 - v1 * v1));
    const double h2 = (ti2 / 1000.0 - 2.0 * h1 * std::sqrt(v3 * v3 - v1 * v1) / (v1 * v3)) * v2 *
                      v3 / (2.0 * std::sqrt(v3 * v3 - v2 * v2));
    EXPECT_NEAR(h1, m.thicknesses[0], 1e-6);
    EXPECT_NEAR(h2, m.thicknesses[1], 1e-6);
  }
}

TEST(SampleModel, WalkLineTimesAreThoseWorkedOutByHand) {
  const LayeredModel m = walk_line_model();
  // sin = 450 / 1600 = 0.28125; 450 / 3500 = 0.128571; 1600 / 3500 = 0.457143.
  const double ti1 = 2 * 4 * std::sqrt(1 - 0.28125 * 0.28125) / 450 * 1000;
  const double ti2 = (2 * 4 * std::sqrt(1 - 0.45 * 0.45 / (3.5 * 3.5)) / 450 +
                      2 * 10 * std::sqrt(1 - 1.6 * 1.6 / (3.5 * 3.5)) / 1600) *
                     1000;
  EXPECT_NEAR(intercept_time_ms(m, 1), ti1, 1e-9);
  EXPECT_NEAR(intercept_time_ms(m, 2), ti2, 1e-9);
  EXPECT_NEAR(ti1, 17.06, 0.005);
  EXPECT_NEAR(ti2, 28.75, 0.005);
  // The 3500 m/s refractor comes first from the 34.4 m crossover on: every
  // geophone of the off-end shots, 42.5 m and more away, sees it first (the
  // end shots from the seventh geophone on); 32.5 m, where they used to
  // stand from the end geophones, is short of it.
  const double crossover = (ti2 - ti1) / (1 / 1.6 - 1 / 3.5);
  EXPECT_NEAR(crossover, 34.4, 0.05);
  EXPECT_DOUBLE_EQ(first_arrival_ms(m, 32.5), *head_wave_time_ms(m, 1, 32.5));
  EXPECT_DOUBLE_EQ(first_arrival_ms(m, 37.5), *head_wave_time_ms(m, 2, 37.5));
  EXPECT_DOUBLE_EQ(first_arrival_ms(m, 42.5), 42.5 / 3.5 + ti2);
  EXPECT_DOUBLE_EQ(first_arrival_ms(m, 157.5), 157.5 / 3.5 + ti2);
  EXPECT_DOUBLE_EQ(first_arrival_ms(m, -7.5), 7.5 / 0.45);
}

TEST(SampleModel, ModelsThatNoRefractionSurveySeesAreRefused) {
  struct Row {
    const char* name;
    LayeredModel model;
  };
  const Row rows[] = {
      {.name = "one layer", .model = {.velocities = {500}, .thicknesses = {}}},
      {.name = "thickness missing", .model = {.velocities = {500, 1000}, .thicknesses = {}}},
      {.name = "zero thickness", .model = {.velocities = {500, 1000}, .thicknesses = {0}}},
      {.name = "velocity inversion", .model = {.velocities = {1000, 500}, .thicknesses = {5}}},
      {.name = "equal velocities", .model = {.velocities = {500, 500}, .thicknesses = {5}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(check_model(row.model));
  }
}

TEST(SampleModel, ARefusedLineLeavesTheOlderFile) {
  std::string templ = (std::filesystem::temp_directory_path() / "sample-line-XXXXXX").string();
  ASSERT_NE(mkdtemp(templ.data()), nullptr);
  const std::filesystem::path path = std::filesystem::path(templ) / "LINE1.su";
  std::ofstream(path) << "older";
  EXPECT_FALSE(write_line(path, {.velocities = {900, 500}, .thicknesses = {5}}, sample_geometry()));
  EXPECT_EQ(std::filesystem::file_size(path), 5u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(templ), {}), 1);
  std::filesystem::remove_all(templ);
}

TEST(SampleLine, HeadersDescribeTheSurvey) {
  const LineGeometry geometry = sample_geometry();
  ASSERT_EQ(geometry.shots.size(), 5u);
  ASSERT_EQ(geometry.geophones.size(), 24u);
  Result<SuFile> file = SuFile::open(kLineDir / "LINE1.su", FileAccess::kReadOnly);
  ASSERT_TRUE(file) << file.error().detail;
  EXPECT_EQ(file->trace_count(), 120);
  EXPECT_EQ(file->partial_trace_bytes(), 0);
  EXPECT_EQ(file->ns(), 1000);
  EXPECT_EQ(file->dt(), 250);
  ASSERT_TRUE(file->read_traces(1, 120, [&](const TraceView& t) {
    const int64_t shot = (t.number - 1) / 24 + 1;
    const int64_t geophone = (t.number - 1) % 24 + 1;
    SCOPED_TRACE("trace " + std::to_string(t.number));
    EXPECT_EQ(t.header.tracl(), t.number);
    EXPECT_EQ(t.header.fldr(), shot);
    EXPECT_EQ(t.header.ep(), shot);
    EXPECT_EQ(t.header.tracf(), geophone);
    EXPECT_EQ(t.header.trid(), 1);
    EXPECT_EQ(t.header.ns(), 1000);
    EXPECT_EQ(t.header.dt(), 250);
    const double offset = geometry.geophones[static_cast<size_t>(geophone - 1)] -
                          geometry.shots[static_cast<size_t>(shot - 1)];
    EXPECT_NEAR(t.header.fbp() / 10.0,
                samples::first_arrival_ms(samples::two_layer_model(), offset), 0.05)
        << "the line comes picked";
    EXPECT_EQ(t.header.get("selev").value(), 100);
    EXPECT_EQ(t.header.get("gelev").value(), 100);
    EXPECT_EQ(t.header.get("scalco").value(), -10);
    EXPECT_EQ(t.header.get("sx").value(), 10 * geometry.shots[static_cast<size_t>(shot - 1)]);
    EXPECT_EQ(t.header.get("gx").value(),
              10 * geometry.geophones[static_cast<size_t>(geophone - 1)]);
    return Visit::kContinue;
  }));
}

// First sample whose magnitude reaches 2 % of the trace's largest one.
int threshold_pick(std::span<const float> samples) {
  float largest = 0;
  for (float s : samples) largest = std::max(largest, std::fabs(s));
  for (size_t i = 0; i < samples.size(); ++i) {
    if (std::fabs(samples[i]) >= 0.02f * largest) return static_cast<int>(i);
  }
  return -1;
}

TEST(SampleLine, ThresholdPicksFindTheAnalyticFirstArrivals) {
  struct Row {
    const char* name;
    std::filesystem::path file;
    LayeredModel model;
    LineGeometry geometry;
  };
  const Row rows[] = {
      {.name = "two layers",
       .file = kLineDir / "LINE1.su",
       .model = two_layer_model(),
       .geometry = sample_geometry()},
      {.name = "three layers",
       .file = kLineDir / "LINE3L.su",
       .model = three_layer_model(),
       .geometry = sample_geometry()},
      {.name = "walk-through line",
       .file = kWalkLineDir / "LINE2.su",
       .model = walk_line_model(),
       .geometry = walk_line_geometry()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const LineGeometry& geometry = row.geometry;
    const double dt_ms = geometry.dt_us / 1000.0;
    const auto traces = static_cast<int64_t>(geometry.shots.size() * geometry.geophones.size());
    Result<SuFile> file = SuFile::open(row.file, FileAccess::kReadOnly);
    ASSERT_TRUE(file) << file.error().detail;
    ASSERT_EQ(file->trace_count(), traces);
    ASSERT_TRUE(file->read_traces(1, traces, [&](const TraceView& t) {
      SCOPED_TRACE("trace " + std::to_string(t.number));
      const double offset = t.header.get("gx").value() / 10 - t.header.get("sx").value() / 10;
      const double arrival = first_arrival_ms(row.model, offset);
      const int pick = threshold_pick(t.samples);
      EXPECT_LE(std::fabs(pick - korvane::nearest(arrival / dt_ms)), 1.0) << arrival << " ms";
      EXPECT_GE(pick * dt_ms, arrival) << "picked in the noise before the arrival";
      // The file holds what the model makes, noise included.
      const std::vector<float> expected =
          synthetic_trace(row.model, offset, geometry, {}, t.number);
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), t.samples.begin(), t.samples.end()));
      return Visit::kContinue;
    }));
  }
}

TEST(WalkLine, HeadersHoldTheOffEndShotsAndTheRisingGround) {
  const LineGeometry geometry = walk_line_geometry();
  ASSERT_EQ(geometry.shots.size(), 7u);
  ASSERT_EQ(geometry.geophones.size(), 24u);
  EXPECT_EQ(geometry.shots, (std::vector<double>{-40, 0, 30, 60, 90, 120, 160}));
  // Off-end shots beyond the crossover to the 3500 m/s layer (34.4 m) from
  // the end geophones.
  EXPECT_GT(geometry.geophones.front() - geometry.shots.front(), 34.4);
  EXPECT_GT(geometry.shots.back() - geometry.geophones.back(), 34.4);
  EXPECT_NEAR(elevation_at(geometry, -40.0), 99.84, 1e-9);
  EXPECT_NEAR(elevation_at(geometry, 0.0), 100.48, 1e-9);
  EXPECT_NEAR(elevation_at(geometry, 160.0), 103.04, 1e-9);
  Result<SuFile> file = SuFile::open(kWalkLineDir / "LINE2.su", FileAccess::kReadOnly);
  ASSERT_TRUE(file) << file.error().detail;
  ASSERT_EQ(file->trace_count(), 168);
  std::vector<int64_t> records;
  ASSERT_TRUE(file->read_traces(1, 168, [&](const TraceView& t) {
    const auto shot = static_cast<size_t>((t.number - 1) / 24);
    const auto geophone = static_cast<size_t>((t.number - 1) % 24);
    SCOPED_TRACE("trace " + std::to_string(t.number));
    const double sx = geometry.shots[shot];
    const double gx = geometry.geophones[geophone];
    if (geophone == 0) records.push_back(t.header.fldr());
    EXPECT_EQ(t.header.tracf(), static_cast<int64_t>(geophone + 1));
    EXPECT_EQ(t.header.get("sx").value(), 10 * sx);
    EXPECT_EQ(t.header.get("gx").value(), 10 * gx);
    // Hundredths of a metre, as scalel -100 says.
    EXPECT_EQ(t.header.get("scalel").value(), -100);
    EXPECT_EQ(t.header.get("selev").value(), korvane::nearest(100 * elevation_at(geometry, sx)));
    EXPECT_EQ(t.header.get("gelev").value(), korvane::nearest(100 * elevation_at(geometry, gx)));
    EXPECT_NEAR(t.header.fbp() / 10.0, first_arrival_ms(walk_line_model(), gx - sx), 0.05);
    return Visit::kContinue;
  }));
  EXPECT_EQ(records, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7})) << "one record a shot";
}

// The station XYZ files give back the stations as the geometry import reads
// them: horizontal path lengths from point to point, each rounded to the
// hundredth, which under the gentle slope are the distances along the ground
// (5 m and 30 m exactly; the 40 m steps to the off-end shots come to 39.995 m
// and round to 39.99 or 40).
TEST(WalkLine, StationXyzFilesGiveTheDistancesAndElevationsOfTheLine) {
  const LineGeometry geometry = walk_line_geometry();
  struct Row {
    const char* file;
    const std::vector<double>& positions;
    int first_station;
  };
  const Row rows[] = {{"LINE2.xyz", geometry.geophones, 1},
                      {"LINE2_shots.xyz", geometry.shots, 1},
                      {"LINE2_stations.xyz", geometry.shots, -2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    std::ifstream in(kWalkLineDir / row.file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
              std::count(text.begin(), text.end(), '\r'))
        << "every line ends in CR LF";
    Result<std::vector<korvane::StationXyzPoint>> points = korvane::read_station_xyz(text);
    ASSERT_TRUE(points) << points.error().detail;
    ASSERT_EQ(points->size(), row.positions.size());
    for (size_t i = 0; i < points->size(); ++i) {
      const korvane::StationXyzPoint& p = (*points)[i];
      SCOPED_TRACE("station " + p.station);
      EXPECT_EQ(korvane::station_number(p), row.first_station + static_cast<int32_t>(i));
      EXPECT_NEAR(p.z, elevation_at(geometry, row.positions[i]), 5e-4);
      if (i == 0) continue;
      const korvane::StationXyzPoint& q = (*points)[i - 1];
      const double step = korvane::nearest(std::hypot(p.x - q.x, p.y - q.y) * 100) / 100;
      const double along_ground = row.positions[i] - row.positions[i - 1];
      if (along_ground < 40) {
        EXPECT_DOUBLE_EQ(step, along_ground);
      } else {
        EXPECT_NEAR(step, along_ground, 0.01 + 1e-9);
      }
    }
  }
}

}  // namespace
}  // namespace samples
