#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "samples/sample_model.h"
#include "shared/numbers.h"
#include "shared/su_file.h"

namespace samples {
namespace {

using korvane::FileAccess;
using korvane::Result;
using korvane::SuFile;
using korvane::TraceView;
using korvane::Visit;

const std::filesystem::path kLineDir = KORVANE_SAMPLE_LINE_DIR;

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
  // textbook formulas for flat layers, must give the model back.
  const LayeredModel m = three_layer_model();
  ASSERT_TRUE(check_model(m));
  const auto line = [&](double x1, double x2, double& v, double& ti) {
    const double t1 = first_arrival_ms(m, x1), t2 = first_arrival_ms(m, x2);
    v = 1000.0 * (x2 - x1) / (t2 - t1);
    ti = t1 - (t2 - t1) / (x2 - x1) * x1;
  };
  double v1, ti0, v2, ti1, v3, ti2;
  line(2.5, 7.5, v1, ti0);     // direct wave
  line(20.0, 30.0, v2, ti1);   // head wave on the 1500 m/s layer
  line(80.0, 115.0, v3, ti2);  // head wave on the 3000 m/s layer
  EXPECT_NEAR(v1, 500.0, 1e-6);
  EXPECT_NEAR(v2, 1500.0, 1e-6);
  EXPECT_NEAR(v3, 3000.0, 1e-6);
  EXPECT_NEAR(ti0, 0.0, 1e-9);
  const double h1 = ti1 / 1000.0 * v1 * v2 / (2.0 * std::sqrt(v2 * v2 - v1 * v1));
  const double h2 = (ti2 / 1000.0 - 2.0 * h1 * std::sqrt(v3 * v3 - v1 * v1) / (v1 * v3)) * v2 * v3 /
                    (2.0 * std::sqrt(v3 * v3 - v2 * v2));
  EXPECT_NEAR(h1, 5.0, 1e-6);
  EXPECT_NEAR(h2, 10.0, 1e-6);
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
    EXPECT_NEAR(t.header.fbp() / 10.0, samples::first_arrival_ms(samples::two_layer_model(), offset),
                0.05)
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
  const LineGeometry geometry = sample_geometry();
  struct Row {
    const char* name;
    const char* file;
    LayeredModel model;
  };
  const Row rows[] = {
      {.name = "two layers", .file = "LINE1.su", .model = two_layer_model()},
      {.name = "three layers", .file = "LINE3L.su", .model = three_layer_model()},
  };
  const double dt_ms = geometry.dt_us / 1000.0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Result<SuFile> file = SuFile::open(kLineDir / row.file, FileAccess::kReadOnly);
    ASSERT_TRUE(file) << file.error().detail;
    ASSERT_EQ(file->trace_count(), 120);
    ASSERT_TRUE(file->read_traces(1, 120, [&](const TraceView& t) {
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

}  // namespace
}  // namespace samples
