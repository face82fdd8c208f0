#include "tablejoin/join.h"

#include <gtest/gtest.h>

#include "shared/test_support.h"
#include "tablejoin/file_names.h"

namespace tablejoin {
namespace {

namespace fs = std::filesystem;
namespace ts = korvane::test_support;
using korvane::ErrorCode;

// The state after choosing <prefix><first>.CSV and <prefix><last>.CSV in `folder`.
TablejoinState chosen(const fs::path& folder, int first, int last,
                      const std::string& prefix = "LINE") {
  TablejoinState state;
  choose_first_file(state, (folder / (prefix + std::to_string(first) + ".CSV")).string());
  choose_last_file(state, (folder / (prefix + std::to_string(last) + ".CSV")).string());
  return state;
}

TEST(Join, MissingNumbersAreSkippedAndEachFileMeetsTheNextOnOneLineEnd) {
  ts::TempFolder dir;
  ts::write_file(dir / "LINE1.CSV", "1,0,0,0,500\r\n2,0,0,0,510\r\n");  // ends with CR LF
  ts::write_file(dir / "LINE2.CSV", "3,0,0,0,520");                     // ends without
  ts::write_file(dir / "line4.csv", "4;0;0;0;530\r\n");                 // another case, ";"
  const TablejoinState state = chosen(dir.path(), 1, 5);
  const fs::path out = dir / "LINE1_LINE5.csv";
  korvane::Result<JoinOutcome> joined = join_tables(state, out);
  ASSERT_TRUE(joined) << joined.error().detail;
  EXPECT_EQ(joined->joined.size(), 3u);
  const std::string expected = "1,0,0,0,500\r\n2,0,0,0,510\r\n3,0,0,0,520\r\n4,0,0,0,530\r\n";
  EXPECT_EQ(ts::read_file(out), expected);
  // Twice: the same file, not a doubled one.
  ASSERT_TRUE(join_tables(state, out));
  EXPECT_EQ(ts::read_file(out), expected);
}

TEST(Join, HeadingLinesOfKv16FilesAreLeftOut) {
  ts::TempFolder dir;
  const std::string heading = ",X,Y,Z,V1,E1,V2,E2,V3,E3,V4,E4,V5\r\n";
  ts::write_file(dir / "LINE1.CSV", heading + "11,,,,400,2,900,5,0,,0,, 0\r\n");
  ts::write_file(dir / "LINE2.CSV",
                 "\xEF\xBB\xBF"
                 "Station,X\r\n \r\n12,,,,400,2,900,5,0,,0,, 0\r\n");
  korvane::Result<JoinOutcome> joined = join_tables(chosen(dir.path(), 1, 2), dir / "out.csv");
  ASSERT_TRUE(joined);
  EXPECT_EQ(ts::read_file(dir / "out.csv"),
            "11,,,,400,2,900,5,0,,0,, 0\r\n12,,,,400,2,900,5,0,,0,, 0\r\n");
}

TEST(Join, ATableShortOfAColumnIsRefusedNamingTheFileAndTheLine) {
  ts::TempFolder dir;
  const std::string heading = ",X,Y,Z,V1,E1,V2,E2,V3,E3,V4,E4,V5\r\n";
  ts::write_file(dir / "LINE1.CSV", heading + "11,,,,400,2,900,5,0,,0,, 0\r\n");
  // E1 missing from the second station of line 2: V2 = 2000 would be its E1.
  ts::write_file(dir / "LINE2.CSV", heading +
                                        "12,,,,400,2,900,5,0,,0,, 0\r\n"
                                        "13,,,,400,2000,5,0,,0,, 0\r\n");
  korvane::Result<JoinOutcome> joined = join_tables(chosen(dir.path(), 1, 2), dir / "out.csv");
  ASSERT_FALSE(joined);
  EXPECT_EQ(joined.error().code, korvane::ErrorCode::kBadFormat);
  EXPECT_EQ(joined.error().detail,
            (dir / "LINE2.CSV").string() + ": line 3 has 12 fields where the heading has 13");
  EXPECT_FALSE(fs::exists(dir / "out.csv"));
}

TEST(Join, AnEmptyFileEndsTheJoin) {
  ts::TempFolder dir;
  ts::write_file(dir / "LINE1.CSV", "1,a\r\n");
  ts::write_file(dir / "LINE2.CSV", "2,b\r\n");
  ts::write_file(dir / "LINE3.CSV", "");
  ts::write_file(dir / "LINE4.CSV", "4,d\r\n");
  korvane::Result<JoinOutcome> joined = join_tables(chosen(dir.path(), 1, 5), dir / "out.csv");
  ASSERT_TRUE(joined);
  ASSERT_TRUE(joined->empty_file.has_value());
  EXPECT_EQ(*joined->empty_file, dir / "LINE3.CSV");
  EXPECT_EQ(ts::read_file(dir / "out.csv"), "1,a\r\n2,b\r\n");
}

TEST(Join, NothingFoundWritesNothingAndNamesTheFirstFileLookedFor) {
  ts::TempFolder dir;
  ts::write_file(dir / "LINE1.CSV", "1,a\r\n");
  ts::write_file(dir / "out.csv", "kept\r\n");
  TablejoinState state = chosen(dir.path(), 1, 1);
  state.First_Number = 5;  // first above last
  state.Last_Number = 3;
  korvane::Result<JoinOutcome> joined = join_tables(state, dir / "out.csv");
  ASSERT_TRUE(joined);
  EXPECT_TRUE(joined->joined.empty());
  EXPECT_EQ(ts::read_file(dir / "out.csv"), "kept\r\n");

  state = chosen(dir.path(), 7, 8);
  joined = join_tables(state, dir / "out.csv");
  ASSERT_TRUE(joined);
  EXPECT_TRUE(joined->joined.empty());
  EXPECT_EQ(joined->first_looked_for, dir / "LINE7.CSV");
}

TEST(Join, PaddedNamesAndFoldersWithBlanksAreFound) {
  ts::TempFolder dir;
  fs::create_directory(dir / "my lines");
  const fs::path folder = dir / "my lines";
  ts::write_file(folder / "LINE01.CSV", "1,a\r\n");
  ts::write_file(folder / "LINE02.CSV", "2,b\r\n");
  ts::write_file(folder / "LINE3.CSV", "3,c\r\n");
  TablejoinState state;
  choose_first_file(state, (folder / "LINE01.CSV").string());
  const std::string out = choose_last_file(state, (folder / "LINE3.CSV").string());
  korvane::Result<JoinOutcome> joined = join_tables(state, out);
  ASSERT_TRUE(joined);
  EXPECT_EQ(ts::read_file(out), "1,a\r\n2,b\r\n3,c\r\n");
  EXPECT_EQ(fs::path(out).parent_path(), folder);
}

TEST(Join, AnOutputNamingAnInputIsRefusedBeforeAnythingChanges) {
  ts::TempFolder dir;
  ts::write_file(dir / "LINE1.CSV", "1,a\r\n");
  ts::write_file(dir / "LINE2.CSV", "2,b\r\n");
  korvane::Result<JoinOutcome> joined = join_tables(chosen(dir.path(), 1, 2), dir / "line2.csv");
  ASSERT_FALSE(joined);
  EXPECT_EQ(joined.error().code, ErrorCode::kInvalidArgument);
  EXPECT_EQ(ts::read_file(dir / "LINE2.CSV"), "2,b\r\n");
}

TEST(Join, AnUnwritableOutputIsAnErrorAndAFolderInputIsNotRead) {
  ts::TempFolder dir;
  ts::write_file(dir / "LINE1.CSV", "1,a\r\n");
  fs::create_directory(dir / "LINE2.CSV");  // a folder of an input's name: no file, skipped
  korvane::Result<JoinOutcome> joined =
      join_tables(chosen(dir.path(), 1, 2), dir / "missing" / "out.csv");
  ASSERT_FALSE(joined);
  EXPECT_EQ(joined.error().code, ErrorCode::kOpenFailed);
}

TEST(Join, AWideRangeOfNumbersCostsOnlyTheFolder) {
  ts::TempFolder dir;
  ts::write_file(dir / "LINE1.CSV", "1,a\r\n");
  ts::write_file(dir / "LINE2000000000.CSV", "2,b\r\n");
  ts::write_file(dir / "LINE-3.CSV", "3,c\r\n");     // below the range
  ts::write_file(dir / "LINE5.CSV.bak", "5,e\r\n");  // another name
  ts::write_file(dir / "LINEx5.CSV", "5,e\r\n");
  korvane::Result<JoinOutcome> joined =
      join_tables(chosen(dir.path(), 1, 2000000000), dir / "out.csv");
  ASSERT_TRUE(joined);
  EXPECT_EQ(ts::read_file(dir / "out.csv"), "1,a\r\n2,b\r\n");
}

TEST(NormaliseSeparators, SemicolonsBecomeCommasAndEmptyLinesGo) {
  ts::TempFolder dir;
  const fs::path table = dir / "LINE1_LINE3.csv";
  ts::write_file(table, "1;2;3\r\n\r\n4;5;6\r\n7,8,9\n");
  ASSERT_TRUE(Normalise_Separators(table.string()));
  EXPECT_EQ(ts::read_file(table), "1,2,3\r\n4,5,6\r\n7,8,9\n");
  EXPECT_EQ(ts::folder_entries(dir.path()), std::vector<std::string>{"LINE1_LINE3.csv"});
  EXPECT_TRUE(Normalise_Separators(""));
  korvane::Status missing = Normalise_Separators((dir / "none.csv").string());
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().code, ErrorCode::kNotFound);
}

}  // namespace
}  // namespace tablejoin
