#include "kv16/record/pick_write.h"

#include <gtest/gtest.h>

#include "kv16/record/record_test_files.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using record_test::SuBytes;
using record_test::write_su;

ProjectModel model_of(int shots, int geophones) {
  ProjectModel model;
  model.Nb_Shots = static_cast<int16_t>(shots);
  model.Nb_Geophones = static_cast<int16_t>(geophones);
  Size_Project_Arrays(model);
  return model;
}

TEST(PickWrite, PickGoesIntoFbpTridAndPicks) {
  struct Row {
    const char* name;
    double time_ms;
    int16_t fbp;
    float pick;
  };
  const Row rows[] = {
      {.name = "dt 500, sample 201", .time_ms = 100.5, .fbp = 1005, .pick = 100.5f},
      {.name = "a half tenth goes to the even tenth",
       .time_ms = 100.25,
       .fbp = 1002,
       .pick = 100.25f},
      {.name = "two decimals in Picks", .time_ms = 12.3456, .fbp = 123, .pick = 12.35f},
      {.name = "the largest pick the word holds", .time_ms = 3276.7, .fbp = 32767, .pick = 3276.7f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder folder;
    const auto su = write_su(folder / "line.su", {.traces = 48, .ns = 8, .dt_us = 500});
    ProjectModel model = model_of(2, 24);
    const korvane::Result<PickWritten> written = write_hand_pick(
        {.su_file = su}, {.trace = 27, .time_ms = row.time_ms, .cell = {.shot = 2, .receiver = 3}},
        model);
    ASSERT_TRUE(written) << written.error().detail;
    EXPECT_EQ(written->fbp, row.fbp);
    EXPECT_TRUE(written->in_picks);
    EXPECT_FALSE(written->unfiltered);
    const SuBytes bytes(su);
    EXPECT_EQ(bytes.fbp(27), row.fbp);
    EXPECT_EQ(bytes.trid(27), 1);
    EXPECT_EQ(bytes.fbp(26), 0);
    EXPECT_FLOAT_EQ(model.Picks(2, 3), row.pick);
  }
}

TEST(PickWrite, PickBeyondTheWordIsRefusedWithNothingWritten) {
  TempFolder folder;
  const auto su = write_su(folder / "line.su", {.traces = 24, .ns = 8, .dt_us = 4000});
  const std::string before = read_file(su);
  ProjectModel model = model_of(1, 24);
  model.Picks(1, 3) = 55;
  const korvane::Result<PickWritten> written =
      write_hand_pick({.su_file = su}, {.trace = 3, .time_ms = 3276.8, .cell = {1, 3}}, model);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().code, korvane::ErrorCode::kOutOfRange);
  EXPECT_EQ(read_file(su), before);
  EXPECT_FLOAT_EQ(model.Picks(1, 3), 55);
  EXPECT_EQ(pick_beyond_limit_text(3276.8),
            "Pick at 3276.8 ms not recorded: first-break picks are limited to 3276.7 ms");
}

TEST(PickWrite, FilteredRecordWritesTheUnfilteredFileToo) {
  TempFolder folder;
  const auto filtered = write_su(folder / "shot_flt.su", {.traces = 24, .ns = 8, .dt_us = 500});
  const auto raw = write_su(folder / "shot.su", {.traces = 24, .ns = 8, .dt_us = 500});
  ProjectModel model = model_of(1, 24);
  const PickFiles files{.su_file = filtered, .unfiltered = raw};

  const korvane::Result<PickWritten> written =
      write_hand_pick(files, {.trace = 5, .time_ms = 20, .cell = {1, 5}}, model);
  ASSERT_TRUE(written);
  EXPECT_TRUE(written->unfiltered);
  EXPECT_EQ(SuBytes(filtered).fbp(5), 200);
  EXPECT_EQ(SuBytes(raw).fbp(5), 200);

  ASSERT_TRUE(write_kill(files, 5));
  EXPECT_EQ(SuBytes(filtered).trid(5), 2);
  EXPECT_EQ(SuBytes(filtered).fbp(5), 0);
  EXPECT_EQ(SuBytes(raw).trid(5), 1);
  EXPECT_EQ(SuBytes(raw).fbp(5), 0);

  // An unfiltered name that names no file is skipped.
  const korvane::Result<PickWritten> alone =
      write_hand_pick({.su_file = filtered, .unfiltered = folder / "gone.su"},
                      {.trace = 6, .time_ms = 1, .cell = {1, 6}}, model);
  ASSERT_TRUE(alone);
  EXPECT_FALSE(alone->unfiltered);
}

TEST(PickWrite, CellOutsidePicksStillWritesTheTrace) {
  TempFolder folder;
  const auto su = write_su(folder / "line.su", {.traces = 24, .ns = 8, .dt_us = 500});
  ProjectModel model = model_of(1, 24);
  const ProjectModel before = model;
  const korvane::Result<PickWritten> written =
      write_hand_pick({.su_file = su}, {.trace = 4, .time_ms = 9, .cell = {3, 40}}, model);
  ASSERT_TRUE(written);
  EXPECT_FALSE(written->in_picks);
  EXPECT_EQ(SuBytes(su).fbp(4), 90);
  EXPECT_EQ(model, before);
}

TEST(PickWrite, TraceOutsideTheFileWritesNothing) {
  TempFolder folder;
  const auto su = write_su(folder / "line.su", {.traces = 24, .ns = 8, .dt_us = 500});
  const std::string before = read_file(su);
  ProjectModel model = model_of(2, 24);
  EXPECT_FALSE(
      write_hand_pick({.su_file = su}, {.trace = 25, .time_ms = 9, .cell = {2, 1}}, model));
  EXPECT_FALSE(write_kill({.su_file = su}, 0));
  EXPECT_EQ(read_file(su), before);
  EXPECT_FLOAT_EQ(model.Picks(2, 1), 0);
}

TEST(PickWrite, ReversePolarityNegatesSamplesAndKeepsHeaders) {
  TempFolder folder;
  const auto su =
      write_su(folder / "line.su",
               {.traces = 6, .ns = 4, .dt_us = 500, .fbp = [](int k) { return int16_t(10 * k); }});
  const SuBytes before(su);
  const int64_t traces[] = {2, 5};
  ASSERT_TRUE(reverse_polarity(su, traces));
  const SuBytes after(su);
  ASSERT_EQ(after.bytes.size(), before.bytes.size());
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    const float sign = (k == 2 || k == 5) ? -1.0f : 1.0f;
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(after.sample(k, i), sign * before.sample(k, i));
    EXPECT_EQ(after.fbp(k), before.fbp(k));
  }
  const int64_t beyond[] = {1, 7};
  EXPECT_FALSE(reverse_polarity(su, beyond));
  EXPECT_EQ(SuBytes(su).bytes, after.bytes);
}

}  // namespace
}  // namespace kv16
