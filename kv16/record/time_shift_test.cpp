#include "kv16/record/time_shift.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kv16/record/record_test_files.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using record_test::SuBytes;
using record_test::write_su;

// Sample i of trace k is 100 k + i + 1, never 0, so a zero is a shifted-in one.
float marked(int k, int i) {
  return static_cast<float>(100 * k + i + 1);
}

ProjectModel model_of(int shots, int geophones) {
  ProjectModel model;
  model.Nb_Shots = static_cast<int16_t>(shots);
  model.Nb_Geophones = static_cast<int16_t>(geophones);
  Size_Project_Arrays(model);
  return model;
}

TEST(TimeShift, ScopeAnswers) {
  EXPECT_EQ(shift_scope("1"), ShiftScope::kActiveTrace);
  EXPECT_EQ(shift_scope("2"), ShiftScope::kActiveShot);
  EXPECT_EQ(shift_scope(" 3"), ShiftScope::kAllShots);
  for (const char* refused : {"", "0", "4", "2.5", "-1", "x"}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(shift_scope(refused), std::nullopt);
  }
}

TEST(TimeShift, ShiftIsRoundedToSamplesAndPicksMoveByTheSameTime) {
  struct Row {
    const char* name;
    double shift_ms;
    int dt_us;
    int samples;
    int16_t fbp_before;
    int16_t fbp_after;
  };
  const Row rows[] = {
      {.name = "+5 ms at 250 us",
       .shift_ms = 5,
       .dt_us = 250,
       .samples = 20,
       .fbp_before = 1000,
       .fbp_after = 1050},
      {.name = "no pick stays no pick",
       .shift_ms = 5,
       .dt_us = 250,
       .samples = 20,
       .fbp_before = 0,
       .fbp_after = 0},
      {.name = "an old -1 no-pick becomes 0",
       .shift_ms = 5,
       .dt_us = 250,
       .samples = 20,
       .fbp_before = -1,
       .fbp_after = 0},
      {.name = "-10 ms on 8 ms: the pick goes",
       .shift_ms = -10,
       .dt_us = 500,
       .samples = -20,
       .fbp_before = 80,
       .fbp_after = 0},
      {.name = "-3 ms at 500 us",
       .shift_ms = -3,
       .dt_us = 500,
       .samples = -6,
       .fbp_before = 500,
       .fbp_after = 470},
      {.name = "+1 ms at 4000 us rounds to no shift at all",
       .shift_ms = 1,
       .dt_us = 4000,
       .samples = 0,
       .fbp_before = 500,
       .fbp_after = 500},
      {.name = "+3 ms at 4000 us is one sample, 4 ms",
       .shift_ms = 3,
       .dt_us = 4000,
       .samples = 1,
       .fbp_before = 500,
       .fbp_after = 540},
      {.name = "+0.1 ms at 125 us: one sample, 0.125 ms, nearest tenth",
       .shift_ms = 0.1,
       .dt_us = 125,
       .samples = 1,
       .fbp_before = 500,
       .fbp_after = 501},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int samples = sample_shift(row.shift_ms, row.dt_us);
    EXPECT_EQ(samples, row.samples);
    const korvane::Result<int16_t> moved = shifted_fbp(row.fbp_before, samples, row.dt_us);
    ASSERT_TRUE(moved);
    EXPECT_EQ(*moved, row.fbp_after);
  }
  EXPECT_FALSE(shifted_fbp(32700, 100, 1000));
}

TEST(TimeShift, SamplesMoveLaterOrEarlierWithZerosShiftedIn) {
  const std::vector<float> in = {1, 2, 3, 4, 5};
  std::vector<float> out(5);
  shift_samples(in, 2, out);
  EXPECT_EQ(out, (std::vector<float>{0, 0, 1, 2, 3}));
  shift_samples(in, -2, out);
  EXPECT_EQ(out, (std::vector<float>{3, 4, 5, 0, 0}));
  shift_samples(in, 9, out);
  EXPECT_EQ(out, (std::vector<float>{0, 0, 0, 0, 0}));
}

TEST(TimeShift, ShiftingAShotRewritesItsTracesPicksAndBackupOnce) {
  TempFolder folder;
  // Two records of 4 channels, dt = 250 us, 40 samples; pick of trace k at
  // 100 ms + k tenths.
  const auto su = write_su(
      folder / "line.su", {.traces = 8, .ns = 40, .dt_us = 250, .sample = marked, .fbp = [](int k) {
                             return static_cast<int16_t>(1000 + k);
                           }});
  const std::string original = read_file(su);
  ProjectModel model = model_of(2, 4);
  model.Picks(1, 2) = 77;  // record 1 is not shifted: its pick stays
  SampleBackups backups;

  const korvane::Result<TimeShiftReport> report =
      shift_traces({.su_file = su, .first_trace = 5, .last_trace = 8, .shift_ms = 5, .channels = 4},
                   backups, model);
  ASSERT_TRUE(report) << report.error().detail;
  EXPECT_EQ(report->samples, 20);
  EXPECT_DOUBLE_EQ(report->applied_ms, 5);
  EXPECT_EQ(report->traces, 4);
  EXPECT_TRUE(report->backup_made);
  EXPECT_EQ(read_file(SampleBackups::backup_name(su)), original);

  const SuBytes after(su);
  EXPECT_EQ(after.bytes.size(), original.size());
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    const bool shifted = k >= 5;
    EXPECT_EQ(after.fbp(k), shifted ? 1000 + k + 50 : 1000 + k);
    for (int i = 0; i < 40; ++i) {
      const float expected = !shifted ? marked(k, i) : (i < 20 ? 0.0f : marked(k, i - 20));
      ASSERT_FLOAT_EQ(after.sample(k, i), expected) << "sample " << i;
    }
  }
  for (int receiver = 1; receiver <= 4; ++receiver) {
    EXPECT_FLOAT_EQ(model.Picks(2, receiver), (1000 + 4 + receiver + 50) / 10.0f);
  }
  EXPECT_FLOAT_EQ(model.Picks(1, 2), 77);

  // A second shift in the same run keeps the first backup.
  const korvane::Result<TimeShiftReport> again = shift_traces(
      {.su_file = su, .first_trace = 1, .last_trace = 8, .shift_ms = -5, .channels = 4}, backups,
      model);
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->backup_made);
  EXPECT_EQ(read_file(SampleBackups::backup_name(su)), original);
  // Shifting all shots refreshes every shot's picks from the words.
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    const int shot = (k - 1) / 4 + 1;
    const int receiver = (k - 1) % 4 + 1;
    const int16_t word = SuBytes(su).fbp(k);
    EXPECT_EQ(word, k >= 5 ? 1000 + k : 1000 + k - 50);
    EXPECT_FLOAT_EQ(model.Picks(shot, receiver), word / 10.0f);
  }
}

// The backup is on the disk before the record is rewritten in place: the
// copy is flushed under its temporary name, then its folder after the
// rename, while the record still holds its old samples. A flush that fails
// stops the shift with the system's reason and leaves the record untouched.
TEST(TimeShift, TheBackupIsFlushedBeforeTheFirstRewrite) {
  struct Row {
    const char* name;
    int failing_call;  // 1: the copy, 2: the folder; 0: none
  };
  const Row rows[] = {{"both flushed", 0}, {"the copy fails", 1}, {"the folder fails", 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder folder;
    const auto su =
        write_su(folder / "line.su",
                 {.traces = 4, .ns = 16, .dt_us = 1000, .sample = marked, .fbp = [](int) {
                    return int16_t{100};
                  }});
    const std::string original = read_file(su);
    const std::filesystem::path backup = SampleBackups::backup_name(su);
    std::vector<std::filesystem::path> synced;
    int calls = 0;
    SampleBackups backups([&](const std::filesystem::path& path) -> korvane::Status {
      synced.push_back(path);
      EXPECT_EQ(read_file(su), original) << "the record is rewritten before its backup is flushed";
      if (++calls == row.failing_call) {
        return korvane::fail(korvane::ErrorCode::kWriteFailed,
                             path.string() + ": fsync: No space left on device");
      }
      return {};
    });
    ProjectModel model = model_of(1, 4);
    const korvane::Result<TimeShiftReport> report = shift_traces(
        {.su_file = su, .first_trace = 1, .last_trace = 4, .shift_ms = 2, .channels = 4}, backups,
        model);

    ASSERT_EQ(synced.size(), row.failing_call == 1 ? 1u : 2u);
    EXPECT_EQ(synced[0].string().rfind(backup.string() + ".tmp", 0), 0u) << synced[0];
    if (synced.size() > 1) {
      EXPECT_EQ(synced[1], folder.path());
    }
    if (row.failing_call == 0) {
      ASSERT_TRUE(report) << report.error().detail;
      EXPECT_EQ(read_file(backup), original);
      EXPECT_NE(read_file(su), original);
      continue;
    }
    ASSERT_FALSE(report);
    EXPECT_EQ(report.error().code, korvane::ErrorCode::kWriteFailed);
    EXPECT_NE(report.error().detail.find("No space left on device"), std::string::npos);
    EXPECT_EQ(read_file(su), original);
    EXPECT_EQ(std::filesystem::exists(backup), row.failing_call == 2);
    EXPECT_EQ(korvane::test_support::folder_entries(folder.path()).size(),
              row.failing_call == 2 ? 2u : 1u)
        << "no temporary copy is left";
    // The next shift makes and flushes the copy again.
    synced.clear();
    const korvane::Result<TimeShiftReport> again = shift_traces(
        {.su_file = su, .first_trace = 1, .last_trace = 4, .shift_ms = 2, .channels = 4}, backups,
        model);
    ASSERT_TRUE(again) << again.error().detail;
    EXPECT_TRUE(again->backup_made);
    EXPECT_EQ(synced.size(), 2u);
    EXPECT_EQ(read_file(backup), original);
  }
}

TEST(TimeShift, RefusalsLeaveTheFileAndPicksAsTheyWere) {
  TempFolder folder;
  const auto su =
      write_su(folder / "line.su", {.traces = 4, .ns = 16, .dt_us = 1000, .fbp = [](int k) {
                                      return static_cast<int16_t>(k == 3 ? 32000 : 100);
                                    }});
  const std::string before = read_file(su);
  ProjectModel model = model_of(1, 4);
  SampleBackups backups;
  struct Row {
    const char* name;
    int64_t first;
    int64_t last;
    double shift_ms;
    korvane::ErrorCode code;
  };
  const Row rows[] = {
      {.name = "a moved pick beyond 3276.7 ms",
       .first = 1,
       .last = 4,
       .shift_ms = 100,
       .code = korvane::ErrorCode::kOutOfRange},
      {.name = "traces beyond the file",
       .first = 2,
       .last = 5,
       .shift_ms = 1,
       .code = korvane::ErrorCode::kOutOfRange},
      {.name = "no trace",
       .first = 0,
       .last = 0,
       .shift_ms = 1,
       .code = korvane::ErrorCode::kOutOfRange},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const korvane::Result<TimeShiftReport> report = shift_traces({.su_file = su,
                                                                  .first_trace = row.first,
                                                                  .last_trace = row.last,
                                                                  .shift_ms = row.shift_ms,
                                                                  .channels = 4},
                                                                 backups, model);
    ASSERT_FALSE(report);
    EXPECT_EQ(report.error().code, row.code);
    EXPECT_EQ(read_file(su), before);
    EXPECT_FALSE(std::filesystem::exists(SampleBackups::backup_name(su)));
  }
  EXPECT_EQ(model, model_of(1, 4));

  EXPECT_FALSE(shift_traces({.su_file = folder / "none.su",
                             .first_trace = 1,
                             .last_trace = 1,
                             .shift_ms = 1,
                             .channels = 4},
                            backups, model));
}

}  // namespace
}  // namespace kv16
