#include "crossview/profile_table.h"

#include <gtest/gtest.h>

#include "crossview/scales.h"
#include "crossview/test_tables.h"
#include "shared/test_support.h"

namespace crossview {
namespace {

namespace ts = korvane::test_support;
using testing_tables::ScriptedPrompts;
using testing_tables::three_stations;

TEST(ProfileTable, SemicolonTwinLoadsAlikeAndOnlyItIsRewritten) {
  ts::TempFolder folder;
  const auto comma = folder / "line1.csv";
  const auto semicolon = folder / "line2.csv";
  ts::write_file(comma, three_stations(','));
  ts::write_file(semicolon, three_stations(';'));
  const auto comma_time = std::filesystem::last_write_time(comma);

  CrossviewState a, b;
  ScriptedPrompts pa({"", "7"}), pb({"", "7"});
  ASSERT_EQ(Lecture_CSV(a, comma.string(), pa), LoadOutcome::kLoaded);
  ASSERT_EQ(Lecture_CSV(b, semicolon.string(), pb), LoadOutcome::kLoaded);
  EXPECT_EQ(ts::read_file(comma), three_stations(','));
  EXPECT_EQ(std::filesystem::last_write_time(comma), comma_time);
  EXPECT_EQ(ts::read_file(semicolon), three_stations(','));
  EXPECT_EQ(a.grid, b.grid);
  ASSERT_EQ(a.Profile_Data.size(), 3u);
  EXPECT_EQ(a.Profile_Data[0].v4, 2500);
  EXPECT_EQ(a.Profile_Data[2].distance, b.Profile_Data[2].distance);
  EXPECT_DOUBLE_EQ(a.Profile_Data[1].distance, 10);
  EXPECT_DOUBLE_EQ(a.Profile_Length, 20);
  EXPECT_DOUBLE_EQ(a.Max_Thickness, 9);
  EXPECT_EQ(a.boxes.Text2, "130");  // 123.4 -> 130
  EXPECT_EQ(a.Grid_Rows, 4);
  EXPECT_EQ(pa.asked,
            (std::vector<std::string>{"Enter the first station number of the profile [5]",
                                      "Enter the last station number of the profile [7]"}));
}

TEST(ProfileTable, NulBytesAreRefusedWithAMessageAndNothingChanges) {
  ts::TempFolder folder;
  const auto path = folder / "bin.csv";
  std::string bytes = three_stations(';');
  bytes[20] = '\0';
  ts::write_file(path, bytes);
  CrossviewState state;
  ScriptedPrompts prompts({});
  EXPECT_EQ(Lecture_CSV(state, path.string(), prompts), LoadOutcome::kRefused);
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_NE(prompts.messages[0].find("NUL"), std::string::npos);
  EXPECT_EQ(ts::read_file(path), bytes);
  EXPECT_TRUE(state.grid.empty());
  EXPECT_EQ(Lecture_CSV(state, (folder / "none.csv").string(), prompts), LoadOutcome::kMissing);
  EXPECT_EQ(prompts.messages.size(), 1u);
}

struct PromptCase {
  const char* first;
  const char* last;
  int32_t want_first;
  int32_t want_last;
  size_t entries;
};

TEST(ProfileTable, StationPromptsAreClampedToTheFile) {
  const PromptCase cases[] = {
      {"", "7", 5, 7, 3},    // empty first: the file's first
      {"2", "99", 5, 7, 3},  // below the first, above the last
      {"6", "6", 6, 6, 1},
      {"7", "6", 7, 6, 0},  // first above last inside the file: empty, silent
  };
  ts::TempFolder folder;
  const auto path = folder / "line.csv";
  ts::write_file(path, three_stations());
  for (const PromptCase& c : cases) {
    CrossviewState state;
    ScriptedPrompts prompts({c.first, c.last});
    ASSERT_EQ(Lecture_CSV(state, path.string(), prompts), LoadOutcome::kLoaded) << c.first;
    EXPECT_EQ(state.First_Station, c.want_first) << c.first;
    EXPECT_EQ(state.Last_Station, c.want_last) << c.first;
    EXPECT_EQ(state.Profile_Data.size(), c.entries) << c.first;
    EXPECT_TRUE(prompts.messages.empty());
  }
  // A single station: length 0, its distance 0.
  CrossviewState single;
  ScriptedPrompts prompts({"6", "6"});
  ASSERT_EQ(Lecture_CSV(single, path.string(), prompts), LoadOutcome::kLoaded);
  EXPECT_EQ(single.Profile_Length, 0);
  EXPECT_EQ(single.Profile_Data[0].distance, 0);
}

TEST(ProfileTable, LastBelowTheFirstKeepsThePreviousLoadWhole) {
  ts::TempFolder folder;
  const auto first = folder / "a.csv";
  const auto second = folder / "b.csv";
  ts::write_file(first, three_stations());
  ts::write_file(second,
                 std::string(testing_tables::kHeading) + "100,0,0,50,300,2,0,0,0,0,0,0,0\r\n");
  CrossviewState state;
  ScriptedPrompts ok({"", "7"});
  ASSERT_EQ(Lecture_CSV(state, first.string(), ok), LoadOutcome::kLoaded);
  const auto grid = state.grid;
  ScriptedPrompts refused({"", "99"});
  EXPECT_EQ(Lecture_CSV(state, second.string(), refused), LoadOutcome::kStationsRefused);
  EXPECT_EQ(refused.messages, std::vector<std::string>{"Error: Last Station < First Station"});
  EXPECT_EQ(state.grid, grid);
  EXPECT_EQ(state.First_Station, 5);
  EXPECT_EQ(state.Profile_Data.size(), 3u);
  EXPECT_EQ(state.boxes.Text2, "130");
}

TEST(ProfileTable, ValuesRoundHalfToEvenAndReachPastSixteenBits) {
  ts::TempFolder folder;
  const auto path = folder / "r.csv";
  ts::write_file(path, std::string(testing_tables::kHeading) +
                           "2.5,1.25,0,120,3.5,1.5,40000,0,0,0,0,0,0\r\n"
                           "3.5,1.25,0,10,99999999999,0,0,0,0,0,0,0,0\r\n");
  CrossviewState state;
  ScriptedPrompts prompts({"", "4"});
  ASSERT_EQ(Lecture_CSV(state, path.string(), prompts), LoadOutcome::kLoaded);
  ASSERT_EQ(state.Profile_Data.size(), 2u);
  EXPECT_EQ(state.Profile_Data[0].station, 2);
  EXPECT_EQ(state.Profile_Data[1].station, 4);
  EXPECT_EQ(state.Profile_Data[0].v1, 4);
  EXPECT_EQ(state.Profile_Data[0].v2, 40000);
  EXPECT_EQ(state.Profile_Data[1].v1, 4);  // past 32 bits: the previous row's value
  EXPECT_EQ(state.Profile_Data[0].x, 1.25);
  EXPECT_EQ(state.boxes.Text2, "130");  // 120 -> 130
}

TEST(ProfileTable, CountRunsToTheRealEndAndStopsAtTheFirstRowWithoutAStation) {
  std::vector<korvane::CsvRow> grid{{"", "X"}};
  for (int i = 1; i <= 10005; ++i) grid.push_back({std::to_string(i)});
  EXPECT_EQ(station_count(grid), 10005);
  grid[30] = {"0"};
  grid[35] = {" -2"};
  EXPECT_EQ(station_count(grid), 10005);
  grid[40] = {""};
  EXPECT_EQ(station_count(grid), 39);
}

// kv16's results CSV of a project "LINE1": stations from -1 on, as its
// writer (Results_Rows) lays them out.
std::string kv16_line1() {
  std::string text = testing_tables::kHeading;
  for (int s = -1; s <= 3; ++s) {
    text += std::to_string(s) + "," + std::to_string(5 * (s + 1)) +
            ",0,100,500,2.5,1800,6, 0,0,0,0,0\r\n";
  }
  return text;
}

std::string descending_34() {
  std::string text = testing_tables::kHeading;
  for (int s = 34; s >= 1; --s) {
    text += std::to_string(s) + "," + std::to_string(5 * (34 - s)) +
            ",0,100,500,2.5,1800,6, 0,0,0,0,0\r\n";
  }
  return text;
}

TEST(ProfileTable, StationsOfEitherDirectionAndSignLoadInTheTablesOwnOrder) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::optional<std::string>> answers;
    std::string asked_first, asked_last;
    int32_t want_first, want_last;
    std::size_t entries;
    std::string message;  // empty: loaded
  };
  const Case cases[] = {
      {.name = "kv16 LINE1 from -1, proposals taken",
       .text = kv16_line1(),
       .answers = {"", ""},
       .asked_first = "-1",
       .asked_last = "3",
       .want_first = -1,
       .want_last = 3,
       .entries = 5,
       .message = ""},
      {.name = "kv16 LINE1, 3 typed as last",
       .text = kv16_line1(),
       .answers = {"-1", "3"},
       .asked_first = "-1",
       .asked_last = "3",
       .want_first = -1,
       .want_last = 3,
       .entries = 5,
       .message = ""},
      {.name = "kv16 LINE1 from 0",
       .text = kv16_line1(),
       .answers = {"0", "2"},
       .asked_first = "-1",
       .asked_last = "3",
       .want_first = 0,
       .want_last = 2,
       .entries = 3,
       .message = ""},
      {.name = "descending 34 to 1",
       .text = descending_34(),
       .answers = {"", ""},
       .asked_first = "34",
       .asked_last = "1",
       .want_first = 34,
       .want_last = 1,
       .entries = 34,
       .message = ""},
      {.name = "descending, a part, held to the table",
       .text = descending_34(),
       .answers = {"99", "20"},
       .asked_first = "34",
       .asked_last = "1",
       .want_first = 34,
       .want_last = 20,
       .entries = 15,
       .message = ""},
      {.name = "descending, last beyond the first",
       .text = descending_34(),
       .answers = {"", "40"},
       .asked_first = "34",
       .asked_last = "1",
       .want_first = 0,
       .want_last = 0,
       .entries = 0,
       .message = "Error: Last Station > First Station"},
  };
  ts::TempFolder folder;
  const auto path = folder / "line.csv";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ts::write_file(path, c.text);
    CrossviewState state;
    ScriptedPrompts prompts(c.answers);
    const LoadOutcome outcome = Lecture_CSV(state, path.string(), prompts);
    EXPECT_EQ(prompts.asked,
              (std::vector<std::string>{
                  "Enter the first station number of the profile [" + c.asked_first + "]",
                  "Enter the last station number of the profile [" + c.asked_last + "]"}));
    if (!c.message.empty()) {
      EXPECT_EQ(outcome, LoadOutcome::kStationsRefused);
      EXPECT_EQ(prompts.messages, std::vector<std::string>{c.message});
      continue;
    }
    ASSERT_EQ(outcome, LoadOutcome::kLoaded);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(state.First_Station, c.want_first);
    EXPECT_EQ(state.Last_Station, c.want_last);
    ASSERT_EQ(state.Profile_Data.size(), c.entries);
    EXPECT_EQ(state.Profile_Data.front().station, c.want_first);
    EXPECT_EQ(state.Profile_Data.back().station, c.want_last);
    EXPECT_DOUBLE_EQ(state.Profile_Length, 5.0 * static_cast<double>(c.entries - 1));
  }
}

TEST(ProfileTable, TablesWhoseColumnsDoNotMatchTheHeadingAreRefusedNamingTheLine) {
  const std::string full = "5,0,0,100,500,2.5,1800,6,0,0,0,0,0\r\n";
  struct Case {
    const char* name;
    std::string text;
    std::string reason;
  } cases[] = {
      {"a line without E1",
       std::string(testing_tables::kHeading) + full + "6,5,0,100,500,1800,6,0,0,0,0,0\r\n",
       "line 3 has 12 fields where the heading has 13"},
      {"a heading without E1",
       ",X,Y,Z,V1,V2,E2,V3,E3,V4,E4,V5\r\n5,0,0,100,500,1800,6,0,0,0,0,0\r\n",
       "the heading has V2 where E1 belongs"},
  };
  ts::TempFolder folder;
  const auto path = folder / "short.csv";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ts::write_file(path, c.text);
    CrossviewState state;
    ScriptedPrompts prompts({"", ""});
    EXPECT_EQ(Lecture_CSV(state, path.string(), prompts), LoadOutcome::kRefused);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_NE(prompts.messages[0].find(c.reason), std::string::npos) << prompts.messages[0];
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_TRUE(state.grid.empty());
  }
}

TEST(ProfileTable, AHeadinglessJoinedTableKeepsItsFirstStation) {
  ts::TempFolder folder;
  const auto path = folder / "joined.csv";
  ts::write_file(path,
                 "1,0,0,100,500,2.5,1800,6,0,0,0,0,0\r\n2,5,0,100,500,2.5,1800,6,0,0,0,0,0\r\n"
                 "3,10,0,100,500,2.5,1800,6,0,0,0,0,0\r\n");
  CrossviewState state;
  ScriptedPrompts prompts({"", ""});
  ASSERT_EQ(Lecture_CSV(state, path.string(), prompts), LoadOutcome::kLoaded);
  ASSERT_EQ(state.Profile_Data.size(), 3u);
  EXPECT_EQ(state.Profile_Data.front().station, 1);
  EXPECT_EQ(state.Grid_Rows, 4);
  EXPECT_EQ(state.grid[0][1], "X");
}

TEST(ProfileTable, ToolTipFollowsTheRowsStation) {
  CrossviewState state;
  state.grid = {{""}, {"4"}, {"5"}, {"6"}};
  state.Profile_Data = {{.station = 5, .distance = 0}, {.station = 6, .distance = 12.57}};
  EXPECT_EQ(grid_tool_tip(state, 3), "Distance= 12.5");
  EXPECT_EQ(grid_tool_tip(state, 2), "Distance= 0");
  EXPECT_EQ(grid_tool_tip(state, 1), "Distance= 0");  // not selected
  EXPECT_EQ(grid_tool_tip(state, 9), "Distance= 0");  // past the table
  EXPECT_EQ(grid_tool_tip(state, 0), "Distance= 0");  // headings
}

TEST(TextHelpers, ReplaceSkipsWhatTheReplacementMovesIntoPlace) {
  struct {
    std::string text, find, replacement, want;
  } cases[] = {
      {"a  b", " ", "", "a b"},       {"a   b", " ", "", "a b"}, {"a    b", " ", "", "a  b"},
      {"1;2;;3", ";", ",", "1,2,,3"}, {"abc", "", "x", "abc"},
  };
  for (auto& c : cases) {
    std::string text = c.text;
    Remplace_Chaine(text, c.find, c.replacement);
    EXPECT_EQ(text, c.want) << c.text;
  }
  EXPECT_EQ(pad5("5"), "    5");
  EXPECT_EQ(pad5("123456"), "123456");
}

}  // namespace
}  // namespace crossview
