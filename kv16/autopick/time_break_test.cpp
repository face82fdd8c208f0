#include "kv16/autopick/time_break.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/fbp.h"
#include "shared/numbers.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"
#include "shared/su_stream.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::test_support::TempFolder;

TEST(TimeBreakTest, ShiftIsRoundedToWholeSamplesBeforeItMovesAnything) {
  const struct {
    const char* name;
    double requested_ms;
    int dt_us;
    TimeBreakShift expected;
  } rows[] = {
      {.name = "one sample later",
       .requested_ms = -0.25,
       .dt_us = 250,
       .expected = {.samples = 1, .ms = -0.25}},
      {.name = "eight samples earlier",
       .requested_ms = 2,
       .dt_us = 250,
       .expected = {.samples = -8, .ms = 2}},
      {.name = "half a sample earlier rounds to none",
       .requested_ms = 0.25,
       .dt_us = 500,
       .expected = {.samples = 0, .ms = 0}},
      {.name = "half a sample later rounds to none",
       .requested_ms = -0.25,
       .dt_us = 500,
       .expected = {.samples = 0, .ms = 0}},
      {.name = "one and a half samples round to two",
       .requested_ms = 0.75,
       .dt_us = 500,
       .expected = {.samples = -2, .ms = 1}},
      {.name = "no shift", .requested_ms = 0, .dt_us = 250, .expected = {.samples = 0, .ms = 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const korvane::Result<TimeBreakShift> shift = time_break_shift(row.requested_ms, row.dt_us);
    ASSERT_TRUE(shift.has_value());
    EXPECT_EQ(*shift, row.expected);
    EXPECT_EQ(korvane::number_text(shift->ms).front(), shift->ms < 0 ? '-' : ' ');
  }
  EXPECT_FALSE(time_break_shift(1, 0).has_value());
  EXPECT_FALSE(time_break_shift(1e12, 250).has_value());
}

TEST(TimeBreakTest, PicksMoveByTheAppliedShift) {
  const TimeBreakShift later = time_break_shift(-0.25, 250).value();
  EXPECT_DOUBLE_EQ(shifted_pick_ms(12.5, later), 12.75);
  EXPECT_EQ(korvane::number_text(shifted_pick_ms(12.5, later)), " 12.75");
  EXPECT_EQ(korvane::fbp_from_ms(shifted_pick_ms(12.5, later)).value(), 128);
  EXPECT_EQ(shifted_pick_ms(0, later), 0);
  EXPECT_EQ(shifted_pick_ms(-1, later), 0);
  const TimeBreakShift earlier = time_break_shift(2, 250).value();
  EXPECT_EQ(shifted_pick_ms(1.5, earlier), 0);  // would lie before time 0
  EXPECT_DOUBLE_EQ(shifted_pick_ms(12.5, earlier), 10.5);
  const TimeBreakShift none = time_break_shift(0.25, 500).value();
  EXPECT_DOUBLE_EQ(shifted_pick_ms(12.5, none), 12.5);
}

TEST(TimeBreakTest, SamplesMoveWithZeroFill) {
  const std::vector<float> in = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const struct {
    const char* name;
    int k;
    std::vector<float> expected;
  } rows[] = {
      {.name = "one later", .k = 1, .expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {.name = "eight earlier", .k = -8, .expected = {9, 10, 0, 0, 0, 0, 0, 0, 0, 0}},
      {.name = "none", .k = 0, .expected = in},
      {.name = "ns later", .k = 10, .expected = std::vector<float>(10, 0)},
      {.name = "more than ns earlier", .k = -11, .expected = std::vector<float>(10, 0)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<float> out(in.size(), -1);
    shift_samples(in, out, row.k);
    EXPECT_EQ(out, row.expected);
  }
}

// Two shots of three traces, 16 samples, every sample its own index + 1000 x
// trace, picks 12.5 ms on shot 2.
void write_line(const std::filesystem::path& path, int dt_us) {
  korvane::Result<korvane::FileHandle> file = korvane::create_file(path);
  ASSERT_TRUE(file.has_value());
  korvane::SuStreamWriter writer(file->fd());
  for (int k = 1; k <= 6; ++k) {
    korvane::TraceHeader header;
    ASSERT_TRUE(header.set(korvane::kWordTracl, k).has_value());
    ASSERT_TRUE(header.set(korvane::kWordNs, 16).has_value());
    ASSERT_TRUE(header.set(korvane::kWordDt, dt_us).has_value());
    ASSERT_TRUE(header.set(korvane::kWordFbp, 125).has_value());
    std::vector<float> samples(16);
    for (int i = 0; i < 16; ++i)
      samples[static_cast<size_t>(i)] = static_cast<float>(1000 * k + i + 1);
    ASSERT_TRUE(writer.write(header, samples).has_value());
  }
  ASSERT_TRUE(writer.flush().has_value());
}

TEST(TimeBreakTest, ShotPicksAndSamplesMoveTogetherInTheFile) {
  const struct {
    const char* name;
    int dt_us;
    double requested_ms;
    int16_t expected_fbp;
    int expected_k;
  } rows[] = {
      {.name = "d -0.25 at 250 us: one sample later",
       .dt_us = 250,
       .requested_ms = -0.25,
       .expected_fbp = 128,
       .expected_k = 1},
      {.name = "d +2 at 250 us: eight samples earlier",
       .dt_us = 250,
       .requested_ms = 2,
       .expected_fbp = 105,
       .expected_k = -8},
      {.name = "d 0.25 at 500 us: no whole sample, nothing moves",
       .dt_us = 500,
       .requested_ms = 0.25,
       .expected_fbp = 125,
       .expected_k = 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const TempFolder folder("time-break");
    const std::filesystem::path path = folder / "line.su";
    write_line(path, row.dt_us);
    const std::string before = korvane::test_support::read_file(path);

    const TimeBreakShift shift = time_break_shift(row.requested_ms, row.dt_us).value();
    ASSERT_EQ(shift.samples, row.expected_k);
    const ShotTraces traces = shot_traces(2, 3);
    ASSERT_EQ(traces.first, 4);
    ASSERT_EQ(traces.last, 6);
    const std::vector<double> picks = {shifted_pick_ms(12.5, shift), shifted_pick_ms(12.5, shift),
                                       shifted_pick_ms(12.5, shift)};
    {
      korvane::Result<korvane::SuFile> file =
          korvane::SuFile::open(path, korvane::FileAccess::kReadWrite);
      ASSERT_TRUE(file.has_value());
      ASSERT_TRUE(write_shot_fbp(*file, traces.first, picks).has_value());
      ASSERT_TRUE(shift_trace_samples(*file, traces.first, traces.last, shift.samples).has_value());
    }
    const std::string after = korvane::test_support::read_file(path);
    ASSERT_EQ(after.size(), before.size());
    const size_t trace_bytes = 240 + 4 * 16;
    EXPECT_EQ(after.substr(0, 3 * trace_bytes), before.substr(0, 3 * trace_bytes)) << "shot 1";

    korvane::Result<korvane::SuFile> file =
        korvane::SuFile::open(path, korvane::FileAccess::kReadOnly);
    ASSERT_TRUE(file.has_value());
    for (int64_t k = 4; k <= 6; ++k) {
      SCOPED_TRACE("trace " + std::to_string(k));
      EXPECT_EQ(file->read_word(k, korvane::kWordFbp).value(), row.expected_fbp);
      const std::vector<float> samples = file->read_samples(k).value();
      for (int i = 0; i < 16; ++i) {
        const int from = i - row.expected_k;
        const float expected = from >= 0 && from < 16 ? static_cast<float>(1000 * k + from + 1) : 0;
        EXPECT_EQ(samples[static_cast<size_t>(i)], expected) << "sample " << i + 1;
      }
      // The pick (to the tenth the word keeps) still sits on the same sample of
      // the moved trace.
      const double pick_sample = picks[0] / (row.dt_us / 1000.0);
      EXPECT_DOUBLE_EQ(pick_sample, 12.5 / (row.dt_us / 1000.0) + row.expected_k);
    }
  }
}

TEST(TimeBreakTest, FileWritesOutsideTheFileChangeNothing) {
  const TempFolder folder("time-break");
  const std::filesystem::path path = folder / "line.su";
  write_line(path, 250);
  const std::string before = korvane::test_support::read_file(path);
  {
    korvane::Result<korvane::SuFile> file =
        korvane::SuFile::open(path, korvane::FileAccess::kReadWrite);
    ASSERT_TRUE(file.has_value());
    const std::vector<double> picks = {10, 10, 10};
    EXPECT_FALSE(write_shot_fbp(*file, 5, picks).has_value());
    EXPECT_FALSE(shift_trace_samples(*file, 4, 7, 1).has_value());
    const std::vector<double> too_late = {10, 4000, 10};
    EXPECT_FALSE(write_shot_fbp(*file, 1, too_late).has_value());
  }
  EXPECT_EQ(korvane::test_support::read_file(path), before);
}

// A correction given up after its rewrite puts the shot's traces back byte
// for byte; traces the file no longer holds are refused before any write.
TEST(TimeBreakTest, KeptTracesGoBackWhole) {
  const TempFolder folder("time-break");
  const std::filesystem::path path = folder / "line.su";
  write_line(path, 250);
  const std::string before = korvane::test_support::read_file(path);
  {
    korvane::Result<korvane::SuFile> file =
        korvane::SuFile::open(path, korvane::FileAccess::kReadWrite);
    ASSERT_TRUE(file.has_value());
    EXPECT_FALSE(keep_traces(*file, 4, 7).has_value()) << "past the file's end";
    const korvane::Result<KeptTraces> kept = keep_traces(*file, 4, 6);
    ASSERT_TRUE(kept.has_value());
    const std::vector<double> picks = {20, 20, 20};
    ASSERT_TRUE(write_shot_fbp(*file, 4, picks).has_value());
    ASSERT_TRUE(shift_trace_samples(*file, 4, 6, 3).has_value());
    ASSERT_NE(korvane::test_support::read_file(path), before);
    ASSERT_TRUE(restore_traces(*file, *kept).has_value());
    KeptTraces beyond = *kept;
    beyond.first_trace = 5;
    EXPECT_FALSE(restore_traces(*file, beyond).has_value());
  }
  EXPECT_EQ(korvane::test_support::read_file(path), before);
}

}  // namespace
}  // namespace kv16
