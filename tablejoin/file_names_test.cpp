#include "tablejoin/file_names.h"

#include <gtest/gtest.h>

namespace tablejoin {
namespace {

TEST(FileNames, PrefixNumbersAndOutputFromTheChosenNames) {
  struct Row {
    const char* name;
    const char* first;
    const char* last;
    const char* prefix;
    int32_t first_number;
    int32_t last_number;
    int width;
    const char* output;
  };
  const Row rows[] = {
      {.name = "plain numbers",
       .first = "/d/lines/LINE1.CSV",
       .last = "/d/lines/LINE12.CSV",
       .prefix = "LINE",
       .first_number = 1,
       .last_number = 12,
       .width = 0,
       .output = "/d/lines/LINE1_LINE12.csv"},
      {.name = "padded numbers",
       .first = "/d/LINE01.CSV",
       .last = "/d/LINE12.CSV",
       .prefix = "LINE",
       .first_number = 1,
       .last_number = 12,
       .width = 2,
       .output = "/d/LINE01_LINE12.csv"},
      {.name = "digits inside the stem",
       .first = "/d/P2L1.CSV",
       .last = "/d/P2L5.CSV",
       .prefix = "P2L",
       .first_number = 1,
       .last_number = 5,
       .width = 0,
       .output = "/d/P2L1_P2L5.csv"},
      {.name = "no digits",
       .first = "/d/north.csv",
       .last = "/d/south.csv",
       .prefix = "south",
       .first_number = 0,
       .last_number = 0,
       .width = 0,
       .output = "/d/north_south.csv"},
      {.name = "blanks: folder kept, names without",
       .first = "/my lines/L 1.CSV",
       .last = "/my lines/L 3.CSV",
       .prefix = "L ",
       .first_number = 1,
       .last_number = 3,
       .width = 0,
       .output = "/my lines/L1_L3.csv"},
      {.name = "a TXT file",
       .first = "LINE2.TXT",
       .last = "LINE4.TXT",
       .prefix = "LINE",
       .first_number = 2,
       .last_number = 4,
       .width = 0,
       .output = "LINE2_LINE4.csv"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TablejoinState state;
    choose_first_file(state, row.first);
    EXPECT_EQ(choose_last_file(state, row.last), row.output);
    EXPECT_EQ(state.File_Prefix, row.prefix);
    EXPECT_EQ(state.First_Number, row.first_number);
    EXPECT_EQ(state.Last_Number, row.last_number);
    EXPECT_EQ(state.Number_Width, row.width);
  }
}

TEST(FileNames, ChoosingTheLastFileAgainRebuildsThePrefix) {
  TablejoinState state;
  choose_first_file(state, "/d/LINE1.CSV");
  choose_last_file(state, "/d/LINE12.CSV");
  choose_last_file(state, "/d/LINE12.CSV");
  EXPECT_EQ(state.File_Prefix, "LINE");
  choose_last_file(state, "/d/AB7.CSV");
  EXPECT_EQ(state.File_Prefix, "AB");
  EXPECT_EQ(state.Last_Number, 7);
}

TEST(FileNames, InputsArePaddedFirstThenPlain) {
  TablejoinState state;
  choose_first_file(state, "/d/my lines/LINE01.CSV");
  choose_last_file(state, "/d/my lines/LINE12.CSV");
  ASSERT_EQ(input_names(state, 3).size(), 2u);
  EXPECT_EQ(input_names(state, 3)[0], "/d/my lines/LINE03.CSV");
  EXPECT_EQ(input_names(state, 3)[1], "/d/my lines/LINE3.CSV");
  EXPECT_EQ(input_names(state, 12), std::vector<std::filesystem::path>{"/d/my lines/LINE12.CSV"});
}

TEST(FileNames, ANumberPast32BitsReadsZero) {
  EXPECT_EQ(numbered_name("L99999999999.CSV").number, 0);
  EXPECT_EQ(numbered_name(".CSV").prefix, "");
  EXPECT_EQ(numbered_name("ab").prefix, "");
}

}  // namespace
}  // namespace tablejoin
