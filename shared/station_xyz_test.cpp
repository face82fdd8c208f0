#include "shared/station_xyz.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane {
namespace {

using Fields = std::vector<std::string>;

TEST(StationXyz, FieldsOfALine) {
  struct Row {
    const char* name;
    std::string line;
    Fields expected;
  };
  const Row rows[] = {
      {.name = "plain", .line = "1,100,200,50", .expected = {"1", "100", "200", "50"}},
      {.name = "blanks before skipped, after dropped",
       .line = " 1 ,\t100.5\t, 200 ,50",
       .expected = {"1", "100.5", "200", "50"}},
      {.name = "blanks inside kept", .line = "P 12,1", .expected = {"P 12", "1"}},
      {.name = "empty fields", .line = "a,,b,", .expected = {"a", "", "b", ""}},
      {.name = "empty line", .line = "", .expected = {""}},
      {.name = "quoted field with the separator",
       .line = "\"St, 1\" ,2",
       .expected = {"St, 1", "2"}},
      {.name = "text after the closing quote dropped", .line = "\"a\"xy,2", .expected = {"a", "2"}},
      {.name = "unclosed quote runs to the end", .line = "\"abc,2", .expected = {"abc,2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(split_xyz_fields(row.line), row.expected);
  }
  EXPECT_EQ(split_xyz_fields("1;2", ';'), (Fields{"1", "2"}));
}

TEST(StationXyz, LinesAreWrittenInPlainShortestForm) {
  EXPECT_EQ(station_xyz_line(3, 100.5, 200, 10.25), "3,100.5,200,10.25\r\n");
  EXPECT_EQ(station_xyz_line(0, -0.5, 100.123, 1e-5), "0,-0.5,100.123,1E-05\r\n");
  const Result<std::vector<StationXyzPoint>> back =
      read_station_xyz(station_xyz_line(7, 523456.789012, -1.25, 0));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ((*back)[0].x, 523456.789012);
}

TEST(StationXyz, ReadsPointsAndRefusesWhatIsNoPoint) {
  Result<std::vector<StationXyzPoint>> points = read_station_xyz(
      "\xEF\xBB\xBF"
      "3,100.5,200,10.25\r\n\r\n012,-1,2.5E1,0\n");
  ASSERT_TRUE(points.has_value());
  ASSERT_EQ(points->size(), 2u);
  EXPECT_EQ((*points)[0].station, "3");
  EXPECT_EQ((*points)[0].x, 100.5);
  EXPECT_EQ((*points)[0].z, 10.25);
  EXPECT_EQ((*points)[1].station, "012");
  EXPECT_EQ((*points)[1].x, -1);
  EXPECT_EQ((*points)[1].y, 25);

  EXPECT_FALSE(read_station_xyz("1;2;3;4\r\n").has_value());
  Result<std::vector<StationXyzPoint>> semicolons =
      read_station_xyz("1;2;3;4\r\n", {.accept_semicolon = true});
  ASSERT_TRUE(semicolons.has_value());
  EXPECT_EQ((*semicolons)[0].z, 4);

  const Result<std::vector<StationXyzPoint>> heading =
      read_station_xyz("1,2,3,4\r\nStation,X,Y,Z\r\n");
  ASSERT_FALSE(heading.has_value());
  EXPECT_EQ(heading.error().code, ErrorCode::kBadFormat);
  EXPECT_EQ(heading.error().detail, "line 2");
  EXPECT_FALSE(read_station_xyz("1,2,3\r\n").has_value());
  EXPECT_TRUE(read_station_xyz("").has_value());
}

TEST(StationXyz, SemicolonAndTabLinesTakeDecimalCommas) {
  struct Row {
    const char* name;
    std::string line;
    bool read;
    double x, y, z;
  };
  const Row rows[] = {
      {"semicolons, decimal commas", "119;100,5;200,25;50,1", true, 100.5, 200.25, 50.1},
      {"semicolons, decimal points", "1; 100.5 ;200;-3", true, 100.5, 200, -3},
      {"tabs, decimal commas", "7\t100,5\t-200,25\t0,5", true, 100.5, -200.25, 0.5},
      {"commas with tabs as blanks", "7,\t100.5,\t200,\t50", true, 100.5, 200, 50},
      {"commas still read", "3,100.5,200,10.25", true, 100.5, 200, 10.25},
      {"grouped digits are no number", "1;1.000,5;2;3", false, 0, 0, 0},
      {"three fields", "1;100,5;200,25", false, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Result<std::vector<StationXyzPoint>> points =
        read_station_xyz(row.line + "\r\n", {.accept_semicolon = true});
    ASSERT_EQ(points.has_value(), row.read);
    if (!row.read) {
      EXPECT_EQ(points.error().detail, "line 1");
      continue;
    }
    ASSERT_EQ(points->size(), 1u);
    EXPECT_DOUBLE_EQ((*points)[0].x, row.x);
    EXPECT_DOUBLE_EQ((*points)[0].y, row.y);
    EXPECT_DOUBLE_EQ((*points)[0].z, row.z);
  }
  // Without the option a decimal comma is never read as a separator's field.
  EXPECT_FALSE(read_station_xyz("119;100,5;200,25;50,1\r\n").has_value());
}

TEST(StationXyz, RefusalNamesEveryLineItCouldNotRead) {
  const Result<std::vector<StationXyzPoint>> some =
      read_station_xyz("1,2,3,4\r\nx\r\n\r\n3,4,5,6\r\n4,a,5,6\r\n5,1,2\r\n");
  ASSERT_FALSE(some.has_value());
  EXPECT_EQ(some.error().code, ErrorCode::kBadFormat);
  EXPECT_EQ(some.error().detail, "lines 2, 5, 6");
  std::string many;
  for (int i = 0; i < 13; ++i) many += "bad\n";
  const Result<std::vector<StationXyzPoint>> all = read_station_xyz(many);
  ASSERT_FALSE(all.has_value());
  EXPECT_EQ(all.error().detail, "lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 3 more");
  // A skipped heading is not named; a second one is.
  const Result<std::vector<StationXyzPoint>> headings = read_station_xyz(
      "Station;X;Y;Z\nStation;X;Y;Z\n1;2;3;4\n", {.accept_semicolon = true, .skip_heading = true});
  ASSERT_FALSE(headings.has_value());
  EXPECT_EQ(headings.error().detail, "line 2");
}

TEST(StationXyz, HeadingLineAndPointsByStation) {
  const StationXyzOptions skip{.skip_heading = true};
  const Result<std::vector<StationXyzPoint>> points = read_station_xyz(
      "\r\nStation,X,Y,Z\r\n012,1,2,3\r\n7.6,4,5,6\r\nA,7,8,9\r\n12,0,0,0\r\n", skip);
  ASSERT_TRUE(points.has_value());
  ASSERT_EQ(points->size(), 4u);
  // Only the first line may be a heading.
  EXPECT_FALSE(read_station_xyz("1,2,3,4\r\nStation,X,Y,Z\r\n", skip).has_value());

  const std::map<int32_t, StationXyzPoint> by_station = station_xyz_by_station(*points);
  ASSERT_EQ(by_station.size(), 2u);   // "A" is no station; 12 is kept once
  EXPECT_EQ(by_station.at(12).x, 1);  // the first of station 12
  EXPECT_EQ(by_station.at(8).z, 6);   // 7.6 rounded
}

}  // namespace
}  // namespace korvane
