#include "tablejoin/stations.h"

#include <gtest/gtest.h>

#include "shared/test_support.h"

namespace tablejoin {
namespace {

namespace ts = korvane::test_support;

korvane::CsvRow row(std::initializer_list<const char*> cells) {
  return korvane::CsvRow(cells.begin(), cells.end());
}

TEST(Averaging, AdjacentRowsOfOneStationTakeTheMean) {
  Table table = {
      row({"11", "1", "2", "3", "1400", "3", "2000", "9", "0"}),
      row({"12", "1", "2", "3", "1500", "3.2", "2000", "9", "2400"}),
      row({"12", "5", "6", "7", "1601", "3.5", "2001", "0", "2400"}),
      row({"13", "", "", "", "-10", "1", "", "", ""}),
      row({"13", "", "", "", "-11", "2", "", "", ""}),
  };
  EXPECT_TRUE(average_stations(table).empty());
  EXPECT_EQ(table[0][4], "1400");  // another station: untouched
  for (int r : {1, 2}) {
    SCOPED_TRACE(r);
    EXPECT_EQ(table[r][4], "1550");  // floor(1550.5)
    EXPECT_EQ(table[r][5], "3.35");
    EXPECT_EQ(table[r][6], "2000");
    EXPECT_EQ(table[r][7], "9");  // 0 is not given: the other value stays
    ASSERT_EQ(table[r].size(), 13u);
    EXPECT_EQ(table[r][12], "0");
  }
  EXPECT_EQ(table[1][1], "1");  // coordinates stay
  EXPECT_EQ(table[2][1], "5");
  EXPECT_EQ(table[3][4], "-11");  // -10.5 rounds down
  EXPECT_EQ(table[4][5], "1.5");
}

TEST(Averaging, ThreeRowsChainAndRepeatsApartStayAsTheyAre) {
  Table table = {
      row({"7", "", "", "", "1000"}), row({"7", "", "", "", "1001"}),
      row({"7", "", "", "", "1003"}), row({"8", "", "", "", "500"}),
      row({"7", "", "", "", "3000"}),
  };
  average_stations(table);
  EXPECT_EQ(table[0][4], "1000");  // floor(1000.5)
  EXPECT_EQ(table[1][4], "1001");  // floor((1000 + 1003) / 2)
  EXPECT_EQ(table[2][4], "1001");
  EXPECT_EQ(table[4][4], "3000");
}

TEST(Averaging, AThirdLayerInOneRowOnlyIsToBeChecked) {
  Table table = {
      row({"12", "", "", "", "400", "2", "900", "5", "1800"}),
      row({"12", "", "", "", "400", "2", "900", "5", "0"}),
      row({"Station"}),  // a word reads station 0
      row({""}),
      row({"-3", "", "", "", "", "", "", "", ""}),
      row({"-3", "", "", "", "", "", "", "", "2000"}),
  };
  EXPECT_EQ(average_stations(table), (std::vector<double>{12, -3}));
  EXPECT_EQ(table[1][8], "1800");
  EXPECT_EQ(check_station_text(12), "You must check station  12");
  EXPECT_EQ(check_station_text(-3), "You must check station -3");
  // The two rows of station 0 were averaged as one station.
  EXPECT_EQ(table[2].size(), 13u);
}

TEST(FinalTable, OneRowPerRunTheLastRowAlwaysAndThirteenFields) {
  const Table table = {
      row({"11", " 1", "2", "3", "400"}),
      row({"12", "1", "2", "3", "400", "2", "900", "5", "1800", "4", " 2500", "", " 0", "x"}),
      row({"12", "1", "2", "3", "401", "2", "900", "5", "1800", "4", " 2500", "", " 0"}),
      row({"13", "1", "2", "3", "402"}),
      row({"12", "1", "2", "3", "403"}),
  };
  const std::vector<std::string> lines = ts::crlf_lines(final_table_text(table));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Station, X, Y, Z, V1, E1, V2, E2, V3, E3, V4");
  EXPECT_EQ(lines[1], "11,1,2,3,400,,,,,,,,");
  EXPECT_EQ(lines[2], "12,1,2,3,401,2,900,5,1800,4,2500,,0");
  EXPECT_EQ(lines[3], "13,1,2,3,402,,,,,,,,");
  EXPECT_EQ(lines[4], "12,1,2,3,403,,,,,,,,");
  EXPECT_EQ(final_table_text({}), "Station, X, Y, Z, V1, E1, V2, E2, V3, E3, V4\r\n");
  EXPECT_EQ(final_path("/d/LINE1_LINE3.csv"), "/d/LINE1_LINE3_FIN.CSV");
}

TEST(Matching, RoundedStationsMeetWholeNumbersAndTheLastLineWins) {
  Table table = {
      row({"12.4", "a", "b", "c"}),        row({"12.5", "", "", ""}),    row({"13.5"}),
      row({"15", "kept", "kept", "kept"}), row({"1e10", "big", "", ""}),
  };
  const Table stations = {
      row({"Station", "X", "Y", "Z"}),
      row({"12", "100", "200", "10"}),
      row({"14", "140", "240", "14"}),
      row({"12.0", "120", "220", "12"}),  // later: wins for 12
      row({"15.5", "0", "0", "0"}),       // no whole number: matches nothing
      row({"15x", "0", "0", "0"}),
      row({}),
      row({"13", "1"}),  // short line: Y and Z empty
  };
  EXPECT_EQ(match_coordinates(table, stations), 3u);
  EXPECT_EQ(table[0], row({"12.4", "120", "220", "12"}));
  EXPECT_EQ(table[1], row({"12.5", "120", "220", "12"}));
  EXPECT_EQ(table[2], row({"13.5", "140", "240", "14"}));
  EXPECT_EQ(table[3], row({"15", "kept", "kept", "kept"}));
  EXPECT_EQ(table[4][1], "big");
}

TEST(StationFile, ReadsEverySeparatorKv16ReadsAndSaysWhichStationsMatched) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"comma, heading skipped", "Station,X,Y,Z\r\n\r\n 12 , 100.5,200.25,50.1\n13,105,201,51\r\n"},
      {"semicolon with decimal commas",
       "Station;X;Y;Z\r\n12;100,5;200,25;50,1\r\n13;105;201;51\r\n"},
      {"tab with decimal commas", "12\t100,5\t200,25\t50,1\r\n13\t105\t201\t51\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ts::TempFolder dir;
    ts::write_file(dir / "st.xyz", c.text);
    korvane::Result<Table> rows = read_station_file(dir / "st.xyz");
    ASSERT_TRUE(rows) << rows.error().detail;
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0], row({"12", "100.5", "200.25", "50.1"}));
    Table table = {row({"11"}), row({"12"}), row({"12"}), row({"13", "a", "b", "c"})};
    const CoordinateCoverage coverage = coordinate_coverage(table, *rows);
    EXPECT_EQ(match_coordinates(table, *rows), 3u);
    EXPECT_EQ(table[1], row({"12", "100.5", "200.25", "50.1"}));
    EXPECT_EQ(table[3], row({"13", "105", "201", "51"}));
    EXPECT_EQ(coordinates_report(coverage),
              "2 station(s) got their X, Y and Z; no coordinates for station(s) 11");
  }
  ts::TempFolder dir;
  ts::write_file(dir / "short.xyz", "12,100,200,50\r\n13,\"1,5\",2\r\n");
  const korvane::Result<Table> short_line = read_station_file(dir / "short.xyz");
  ASSERT_FALSE(short_line);
  EXPECT_NE(short_line.error().detail.find("line 2"), std::string::npos)
      << short_line.error().detail;
  ts::write_file(dir / "bin.xyz", std::string("1,2\0,3", 6));
  EXPECT_EQ(read_station_file(dir / "bin.xyz").error().code, korvane::ErrorCode::kBadFormat);
  std::vector<std::string> many;
  for (int i = 1; i <= 13; ++i) many.push_back(std::to_string(i));
  EXPECT_EQ(coordinates_report({.matched = {}, .missing = many}),
            "0 station(s) got their X, Y and Z; no coordinates for station(s) 1, 2, 3, 4, 5, 6, 7, "
            "8, 9, 10 ... and 3 more");
}

TEST(TableFile, ReadsCommaTextAndRefusesBinaryBytes) {
  ts::TempFolder dir;
  ts::write_file(dir / "st.xyz", "1,100.5,200,10.25\r\n2,\xE9t\xE9,0,0\n");
  korvane::Result<Table> rows = read_table_file(dir / "st.xyz");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0], row({"1", "100.5", "200", "10.25"}));
  EXPECT_EQ((*rows)[1][1], "\xC3\xA9t\xC3\xA9");  // Windows-1252 decoded
  ts::write_file(dir / "bin.xyz", std::string("1,2\0,3", 6));
  EXPECT_EQ(read_table_file(dir / "bin.xyz").error().code, korvane::ErrorCode::kBadFormat);
  EXPECT_EQ(read_table_file(dir / "none").error().code, korvane::ErrorCode::kNotFound);
}

}  // namespace
}  // namespace tablejoin
