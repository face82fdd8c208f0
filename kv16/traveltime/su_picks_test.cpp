#include "kv16/traveltime/su_picks.h"

#include <gtest/gtest.h>

#include <map>

#include "kv16/record/record_test_files.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using record_test::SuBytes;
using record_test::SuSpec;
using record_test::write_su;

// A grid of texts by (receiver, shot); cells not set are empty.
struct GridCells {
  std::map<std::pair<int, int>, std::string> cells;
  std::function<std::string(int, int)> reader() const {
    return [this](int i, int j) {
      const auto found = cells.find({i, j});
      return found == cells.end() ? std::string() : found->second;
    };
  }
};

TEST(SuPicks, Grid2SuWritesRoundedTenthsAtTheTraceOfEachCellAndNothingElse) {
  korvane::test_support::TempFolder folder;
  const auto path = write_su(folder / "line.su", {.traces = 48, .ns = 10, .dt_us = 250,
                                                  .fbp = [](int k) { return int16_t(k); }});
  const std::string before = korvane::test_support::read_file(path);
  GridCells grid;
  grid.cells[{1, 1}] = "12.25";  // trace 1: the half goes to the even tenth
  grid.cells[{1, 2}] = "12.75";  // shot 2 at receiver 1 is trace 25
  grid.cells[{3, 2}] = "0";
  grid.cells[{24, 2}] = "7.5 ms";  // the number the text begins with
  ASSERT_TRUE(Grid_2_SU(path.string(), 2, 24, grid.reader()));

  const SuBytes after(path);
  ASSERT_EQ(after.bytes.size(), before.size());
  EXPECT_EQ(after.fbp(1), 122);
  EXPECT_EQ(after.fbp(25), 128);
  EXPECT_EQ(after.fbp(27), 0);
  EXPECT_EQ(after.fbp(48), 75);
  EXPECT_EQ(after.fbp(2), 0);  // an empty cell writes no pick
  for (size_t b = 0; b < before.size(); ++b) {
    const size_t in_trace = b % (240 + 4 * 10);
    if (in_trace == 222 || in_trace == 223) continue;
    ASSERT_EQ(after.bytes[b], before[b]) << "byte " << b;
  }
}

TEST(SuPicks, Grid2SuRefusesMissingShortFilesAndOutOfRangePicksWritingNothing) {
  korvane::test_support::TempFolder folder;
  GridCells grid;
  EXPECT_EQ(Grid_2_SU((folder / "none.su").string(), 1, 2, grid.reader()).error().code,
            korvane::ErrorCode::kNotFound);
  EXPECT_FALSE(std::filesystem::exists(folder / "none.su"));

  const auto path = write_su(folder / "short.su", {.traces = 3, .ns = 4, .dt_us = 250});
  std::string bytes = korvane::test_support::read_file(path);
  bytes += "partial";  // a partial trace is not a trace
  korvane::test_support::write_file(path, bytes);
  EXPECT_EQ(Grid_2_SU(path.string(), 2, 2, grid.reader()).error().code,
            korvane::ErrorCode::kTruncated);

  grid.cells[{1, 1}] = "10";
  grid.cells[{1, 2}] = "3276.8";
  const auto whole = write_su(folder / "whole.su", {.traces = 4, .ns = 4, .dt_us = 250});
  const std::string whole_before = korvane::test_support::read_file(whole);
  const auto refused = Grid_2_SU(whole.string(), 2, 2, grid.reader());
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, korvane::ErrorCode::kOutOfRange);
  EXPECT_NE(su_failure_text(refused.error()).find("shot 2, receiver 1"), std::string::npos);
  EXPECT_EQ(korvane::test_support::read_file(whole), whole_before);
  EXPECT_EQ(korvane::test_support::read_file(path), bytes);
}

TEST(SuPicks, LoadFbpGivesPlainTextsShotByShot) {
  korvane::test_support::TempFolder folder;
  const std::map<int, int16_t> words = {{1, 123}, {2, 0}, {3, -1}, {5, 250}};
  const auto path = write_su(folder / "line.su", {.traces = 7, .ns = 3, .dt_us = 500,
                                                  .fbp = [&](int k) {
                                                    const auto w = words.find(k);
                                                    return w == words.end() ? int16_t{7} : w->second;
                                                  }});
  const auto texts = Load_FBP(path.string(), 2, 3);
  ASSERT_TRUE(texts);
  EXPECT_EQ(*texts, (std::vector<std::string>{"12.3", "0", "-0.1", "0.7", "25", "0.7"}));

  EXPECT_EQ(Load_FBP(path.string(), 3, 3).error().code, korvane::ErrorCode::kTruncated);
  EXPECT_EQ(Load_FBP((folder / "x.su").string(), 1, 1).error().code,
            korvane::ErrorCode::kNotFound);
  EXPECT_FALSE(std::filesystem::exists(folder / "x.su"));
}

}  // namespace
}  // namespace kv16
