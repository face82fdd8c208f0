#include "kv16/traveltime/first_break_shift.h"

#include <gtest/gtest.h>

#include <map>

#include "kv16/record/record_test_files.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using record_test::SuBytes;
using record_test::write_su;

TEST(FbShift, RangeRoundsClampsAndPlacesChannelsInTheRecord) {
  struct Case {
    double first, last;
    std::optional<FbShiftRange> range;
  };
  const Case cases[] = {
      {5, 8, FbShiftRange{5, 8, 53, 56}},      // record whose first trace is 49
      {-3, 200, FbShiftRange{1, 24, 49, 72}},  // clamped to the record
      {2.5, 3.5, FbShiftRange{2, 4, 50, 52}},  // halves to even
      {0, 8, std::nullopt},                    // 0, an empty answer or Cancel
      {5, 0, std::nullopt},
      {30, 40, std::nullopt},  // nothing left in the record
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fb_Shift_Range(c.first, c.last, 24, 49), c.range) << c.first << " " << c.last;
  }
  // Record 3: traces from 49 with 24 channels a record; an unknown count is
  // the project's receivers.
  EXPECT_EQ(Record_First_Trace(3, 24, 24), 49);
  EXPECT_EQ(Record_First_Trace(3, 0, 24), 49);
  EXPECT_EQ(Record_First_Trace(1, 48, 24), 1);
  EXPECT_EQ(Record_First_Trace(2, 48, 24), 49);
  EXPECT_EQ(Fb_Shift_Confirmation("5", "8", "-10", "3 / 1003"),
            " OK, move -10ms from 5 to 8 on record 3 / 1003");
}

TEST(FbShift, MovesPicksOfGridModelAndHeadersButNeverAddsOne) {
  korvane::test_support::TempFolder folder;
  // Record 3 of 24 channels: traces 49 .. 72. Channels 5 and 7 hold 35.2 ms,
  // channel 6 none.
  const std::map<int, int16_t> words = {{53, 352}, {55, 352}, {56, 15}, {57, 352}};
  const auto path =
      write_su(folder / "line.su", {.traces = 72, .ns = 4, .dt_us = 250, .fbp = [&](int k) {
                                      const auto w = words.find(k);
                                      return w == words.end() ? int16_t{0} : w->second;
                                    }});
  ProjectModel model;
  model.Nb_Shots = 3;
  model.Nb_Geophones = 24;
  Size_Project_Arrays(model);
  std::map<int, std::string> cells = {{5, "35.2"}, {6, "0"}, {7, "35.2"}, {8, "1.5"}, {9, "35.2"}};
  for (const auto& [i, text] : cells) model.Picks(3, i) = std::stof(text);
  const PickColumn column{[&](int i) { return cells.count(i) ? cells[i] : std::string(); },
                          [&](int i, const std::string& text) { cells[i] = text; }};

  const auto range = *Fb_Shift_Range(5, 8, 24, 49);
  EXPECT_EQ(Shift_Grid_Picks(column, model, 3, range, -10), (std::vector<int>{5, 7, 8}));
  EXPECT_EQ(cells[5], " 25.2");
  EXPECT_EQ(cells[6], "0");
  EXPECT_EQ(cells[8], "-8.5");  // moved to no pick
  EXPECT_EQ(cells[9], "35.2");  // outside the range
  EXPECT_FLOAT_EQ(model.Picks(3, 5), 25.2f);
  EXPECT_FLOAT_EQ(model.Picks(3, 6), 0.0f);
  EXPECT_FLOAT_EQ(model.Picks(3, 9), 35.2f);

  const auto moves = Shift_Su_Picks(path.string(), range, -10);
  ASSERT_TRUE(moves);
  ASSERT_EQ(moves->size(), 3u);
  EXPECT_EQ((*moves)[0].trace, 53);
  EXPECT_DOUBLE_EQ((*moves)[0].old_ms, 35.2);
  EXPECT_NEAR((*moves)[0].new_ms, 25.2, 1e-9);
  const SuBytes after(path);
  EXPECT_EQ(after.fbp(53), 252);
  EXPECT_EQ(after.fbp(54), 0);  // no pick stays no pick
  EXPECT_EQ(after.fbp(55), 252);
  EXPECT_EQ(after.fbp(56), 0);    // 1.5 - 10 ms is no pick
  EXPECT_EQ(after.fbp(57), 352);  // channel 9, outside the range
}

TEST(FbShift, HeaderShiftIsRefusedWholeForBadRangesAndWords) {
  korvane::test_support::TempFolder folder;
  const auto path =
      write_su(folder / "line.su", {.traces = 4, .ns = 4, .dt_us = 250, .fbp = [](int k) {
                                      return k == 2 ? int16_t{32000} : int16_t{100};
                                    }});
  const std::string before = korvane::test_support::read_file(path);
  EXPECT_EQ(Shift_Su_Picks(path.string(), {1, 4, 1, 4}, 100).error().code,
            korvane::ErrorCode::kOutOfRange);  // trace 2 would pass 3276.7 ms
  EXPECT_EQ(Shift_Su_Picks(path.string(), {1, 5, 1, 5}, 1).error().code,
            korvane::ErrorCode::kOutOfRange);  // beyond the record
  EXPECT_EQ(korvane::test_support::read_file(path), before);
  EXPECT_EQ(Shift_Su_Picks((folder / "none.su").string(), {1, 1, 1, 1}, 1).error().code,
            korvane::ErrorCode::kNotFound);
  EXPECT_FALSE(std::filesystem::exists(folder / "none.su"));
}

}  // namespace
}  // namespace kv16
