#include "meshmaker/chart_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace meshmaker {
namespace {

using Series = std::vector<SeriesPoint>;

TEST(ChartData, SeriesOfTheMapAndTheElevationChart) {
  const PointTable table =
      read_points("1,100,200,50\r\n2,103,204,51\r\n3,106,x,\r\n4,109,212,52\r\n", {}, 10, 10);
  // Row 3's Y and Z are no numbers: left out, never plotted at an old value.
  EXPECT_EQ(map_series(table), (Series{{100.0001, 200}, {103.0001, 204}, {109.0001, 212}}));
  // Distances: 5 to row 2; none next to row 3; row 4 has none either.
  EXPECT_EQ(elevation_series(table), (Series{{0.0001, 50}, {5.0001, 51}, {5.0001, 52}}));
  EXPECT_TRUE(map_series(read_points("", {}, 10, 10)).empty());
  // A word as X, and the 0,0,0 marker of a missing station, are no point:
  // the map, the elevation chart and the 3D view leave them out alike.
  const PointTable odd =
      read_points("X,Y,Z,W\r\n1,12.5m,3,4\r\n2,0,0,0\r\n3,20,30,40\r\n", {}, 10, 10);
  EXPECT_EQ(map_series(odd), (Series{{20.0001, 30}}));
  EXPECT_EQ(elevation_series(odd), (Series{{0.0001, 40}}));
  EXPECT_EQ(left_out_rows(odd), 3);
  EXPECT_EQ(odd.mean_spacing, 0);
  EXPECT_EQ(odd.range_x, 0);
}

TEST(ChartData, ThreeDFileIsWrittenByteForByte) {
  EXPECT_EQ(three_d_file_text(read_points("", {}, 10, 10)), "POINT 1\r\n-1000\r\n 0 \r\n");
  const PointTable table =
      read_points("1,-5,12.5,300\r\n2,1234.5678,12345678,0.25\r\nStation,X,,Z\r\n", {}, 10, 10);
  const std::string text = three_d_file_text(table);
  // The heading row is no point: left out, and out of the count.
  const std::string expected = std::string("POINT 1\r\n-1000\r\n 2 \r\n") + "-5            " +
                               " 12.5         " + " 300 \r\n" +
                               // An item filling its zone pushes the next a zone further.
                               " 1234.568     " + " 1.234568E+07 " + std::string(14, ' ') +
                               " .25 \r\n";
  EXPECT_EQ(text, expected);
}

TEST(ChartData, ThreeDFileReadsBackAndRefusesWhatItDoesNotSay) {
  const PointTable table = read_points("1,-5,12.5,300\r\n2,1,2,3\r\n", {}, 10, 10);
  const korvane::Result<ThreeDPoints> read = read_three_d_file(three_d_file_text(table));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->hole, -1000);
  ASSERT_EQ(read->points.size(), 2u);
  EXPECT_EQ(read->points[0], (std::array<double, 3>{-5, 12.5, 300}));
  EXPECT_TRUE(read_three_d_file("POINT 1\r\n-1000\r\n 0 \r\n").value().points.empty());
  struct Row {
    const char* name;
    std::string text;
  };
  const Row bad[] = {
      {.name = "empty", .text = ""},
      {.name = "no keyword", .text = "1\r\n-1000\r\n 0 \r\n"},
      {.name = "count beyond the lines", .text = "POINT 1\r\n-1000\r\n 2000000000 \r\n1 2 3\r\n"},
      {.name = "more lines than the count",
       .text = "POINT 1\r\n-1000\r\n 1 \r\n1 2 3\r\n4 5 6\r\n"},
      {.name = "negative count", .text = "POINT 1\r\n-1000\r\n-1 \r\n"},
      {.name = "short point line", .text = "POINT 1\r\n-1000\r\n 1 \r\n1 2\r\n"},
      {.name = "word in a point", .text = "POINT 1\r\n-1000\r\n 1 \r\n1 x 3\r\n"},
  };
  for (const Row& row : bad) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(read_three_d_file(row.text).has_value());
  }
}

TEST(ChartData, PlotBoxAndRotationSteps) {
  struct Row {
    const char* name;
    double ratio;
    PlotBox expected;
  };
  const Row rows[] = {
      {.name = "1", .ratio = 1, .expected = {100, 100}},
      {.name = "2.5", .ratio = 2.5, .expected = {100, 250}},
      {.name = "0.125 rounds halves to even", .ratio = 0.125, .expected = {100, 12}},
      {.name = "400 is capped", .ratio = 400, .expected = {100, 32767}},
      {.name = "0 keeps a box", .ratio = 0, .expected = {100, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(plot_box_scales(row.ratio), row.expected);
  }
  int16_t z = 0;
  for (int i = 0; i < 5; ++i) z = turned_angle(z, 100, true);
  EXPECT_EQ(z, 500);
  EXPECT_EQ(turned_angle(24, 5, false), 19);
  EXPECT_EQ(turned_angle(24, 0, true), 24);
  EXPECT_EQ(turned_angle(32760, 100, true), 32760);
  EXPECT_EQ(turned_angle(0, 2.5, true), 2);
}

TEST(ChartData, NamesCutThreeCharacters) {
  EXPECT_EQ(cut_name("/d/line1.txt", "_map.svg"), "/d/line1._map.svg");
  EXPECT_EQ(cut_name("/d/points", "_3D.svg"), "/d/poi_3D.svg");
  EXPECT_EQ(cut_name("ab", "_3D.svg"), "");
  EXPECT_EQ(scan_map_path("/m/map.bmp"), "/m/map.scn");
  EXPECT_EQ(scan_map_path("/m/photo.jpeg"), "/m/photo.jscn");
}

TEST(ChartData, ScanMapFileWrittenAndReadBack) {
  const MapCorners corners{.x_min = 100, .x_max = 900, .y_min = 50, .y_max = 650};
  EXPECT_EQ(scan_map_text(corners), " 100 \r\n 900 \r\n 50 \r\n 650 \r\n");
  EXPECT_EQ(read_scan_map(scan_map_text(corners)).value(), corners);
  EXPECT_EQ(scan_map_text({.x_min = -0.5}), "-.5 \r\n 0 \r\n 0 \r\n 0 \r\n");
  EXPECT_EQ(read_scan_map("1, 2\n3\n\n 4 \n").value(), (MapCorners{1, 2, 3, 4}));
  EXPECT_EQ(read_scan_map("12,5\r\n1\r\n2\r\n").value(), (MapCorners{12, 5, 1, 2}));
  EXPECT_FALSE(read_scan_map("1\r\n2\r\n3\r\n").has_value());
  EXPECT_FALSE(read_scan_map("").has_value());
  EXPECT_TRUE(places_picture(corners));
  EXPECT_TRUE(places_picture({.x_min = 0, .x_max = 1000, .y_min = -500, .y_max = 0}));
  EXPECT_FALSE(places_picture({}));
  EXPECT_FALSE(places_picture({.x_min = 5, .x_max = 1, .y_min = 0, .y_max = 1}));
}

}  // namespace
}  // namespace meshmaker
