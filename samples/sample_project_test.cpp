// The sample projects written at build time: each names its SU file, and its
// picks are the first breaks of its model to the hundredth below.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "kv16/project/project_file.h"
#include "samples/sample_model.h"

namespace {

TEST(SampleProject, HoldsTheLineGeometryAndItsAnalyticFirstBreaks) {
  const std::filesystem::path folder = KORVANE_SAMPLE_LINE_DIR;
  kv16::ProjectModel project;
  auto report = kv16::Read_Project_File(project, folder / "LINE1.KV5");
  ASSERT_TRUE(report) << report.error().detail;
  EXPECT_TRUE(report->complete);

  const samples::LineGeometry geometry = samples::sample_geometry();
  const samples::LayeredModel layers = samples::two_layer_model();
  ASSERT_EQ(project.Nb_Shots, 5);
  ASSERT_EQ(project.Nb_Geophones, 24);
  EXPECT_EQ(project.Line_Length, 120.0);
  EXPECT_TRUE(project.Shot_Geometry_Valid);
  EXPECT_TRUE(std::filesystem::exists(project.SU_File)) << project.SU_File;
  EXPECT_EQ(std::filesystem::path(project.SU_File).filename(), "LINE1.su");
  for (int i = 1; i <= 5; ++i) {
    const double shot = geometry.shots[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(kv16::value_of(project.Shot_Position[static_cast<std::size_t>(i)]), shot);
    for (int j = 1; j <= 24; ++j) {
      const double geophone = geometry.geophones[static_cast<std::size_t>(j - 1)];
      const double expected = samples::first_arrival_ms(layers, geophone - shot);
      EXPECT_NEAR(project.Picks(i, j), expected, 0.01) << "shot " << i << ", receiver " << j;
      EXPECT_GT(project.Picks(i, j), 0.0f);
    }
  }
  EXPECT_FLOAT_EQ(project.Receiver_Table(kv16::receiver_row::kDistance, 24), 117.5f);
}

TEST(SampleProject, WalkLineHoldsItsOffEndShotsElevationsAndFirstBreaks) {
  const std::filesystem::path folder = KORVANE_WALK_LINE_DIR;
  kv16::ProjectModel project;
  auto report = kv16::Read_Project_File(project, folder / "LINE2.KV5");
  ASSERT_TRUE(report) << report.error().detail;
  EXPECT_TRUE(report->complete);

  const samples::LineGeometry geometry = samples::walk_line_geometry();
  const samples::LayeredModel layers = samples::walk_line_model();
  ASSERT_EQ(project.Nb_Shots, 7);
  ASSERT_EQ(project.Nb_Geophones, 24);
  // End shots at 0 and 120 m; the reader marks a first shot before -5 m.
  EXPECT_EQ(project.Line_Length, 120.0);
  EXPECT_FALSE(project.Shot_Geometry_Valid);
  EXPECT_EQ(std::filesystem::path(project.SU_File), folder / "LINE2.su");
  EXPECT_NEAR(kv16::value_of(project.Total_Time), samples::first_arrival_ms(layers, 120.0), 0.01);
  for (int i = 1; i <= 7; ++i) {
    SCOPED_TRACE("shot " + std::to_string(i));
    const auto index = static_cast<std::size_t>(i);
    const double shot = geometry.shots[index - 1];
    EXPECT_EQ(kv16::value_of(project.Shot_Position[index]), shot);
    EXPECT_NEAR(kv16::value_of(project.Shot_Elevation[index]),
                samples::elevation_at(geometry, shot), 0.005);
    EXPECT_EQ(kv16::value_of(project.Shot_Depth[index]), 0.0);
    for (int j = 1; j <= 24; ++j) {
      const double geophone = geometry.geophones[static_cast<std::size_t>(j - 1)];
      EXPECT_NEAR(project.Picks(i, j), samples::first_arrival_ms(layers, geophone - shot), 0.01)
          << "receiver " << j;
    }
  }
  for (int j = 1; j <= 24; ++j) {
    const double geophone = geometry.geophones[static_cast<std::size_t>(j - 1)];
    EXPECT_FLOAT_EQ(project.Receiver_Table(kv16::receiver_row::kDistance, j),
                    static_cast<float>(geophone));
    EXPECT_NEAR(project.Receiver_Table(kv16::receiver_row::kElevation, j),
                samples::elevation_at(geometry, geophone), 0.005);
  }
}

}  // namespace
