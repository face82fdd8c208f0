#include "kv16/record/record_geometry.h"

#include <gtest/gtest.h>

namespace kv16 {
namespace {

TEST(ReceiverOfTrace, IsRelativeToTheRecordNotToTheWindow) {
  struct Row {
    const char* name;
    int trace, record, channels, want;
  };
  const Row rows[] = {
      {.name = "first trace of record 1", .trace = 1, .record = 1, .channels = 24, .want = 1},
      {.name = "zoomed window 30..40 of record 2, trace 35",
       .trace = 35, .record = 2, .channels = 24, .want = 11},
      {.name = "last trace of record 3", .trace = 72, .record = 3, .channels = 24, .want = 24},
      {.name = "trace of the next record lies outside",
       .trace = 49, .record = 2, .channels = 24, .want = 25},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(receiver_of_trace(row.trace, row.record, row.channels), row.want);
  }
}

TEST(RecordOfTrace, FollowsTheFileOrder) {
  EXPECT_EQ(record_of_trace(1, 24), 1);
  EXPECT_EQ(record_of_trace(24, 24), 1);
  EXPECT_EQ(record_of_trace(25, 24), 2);
  EXPECT_EQ(record_of_trace(35, 24), 2);
  EXPECT_EQ(record_of_trace(10, 0), 0);
  EXPECT_EQ(record_of_trace(0, 24), 0);
}

TEST(RecordWindow, WholeRecordsAndBack) {
  EXPECT_EQ(record_window(3, 24), (TraceWindow{.first = 49, .last = 72}));
  EXPECT_EQ(record_of_window(49, 72), 3);
  EXPECT_EQ(record_of_window(1, 0), 0);
}

TEST(TraceX, BandsAxesAndTheirInverse) {
  EXPECT_EQ(trace_axis_x(35), 71001);
  EXPECT_EQ(trace_at_x(trace_axis_x(35)), 35);
  EXPECT_EQ(trace_at_x(70000), 35);
  EXPECT_EQ(trace_at_x(71999.9), 35);
  EXPECT_EQ(trace_at_x(72000), 36);
}

TEST(SampleTime, SampleAndPickRows) {
  EXPECT_DOUBLE_EQ(sample_time_ms(400, 250), 100);
  EXPECT_DOUBLE_EQ(time_sample(100, 250), 400);
  EXPECT_EQ(pick_sample(12.3, 500), 25);  // 24.6 rounds to 25
  EXPECT_EQ(pick_sample(1.25, 500), 2);   // 2.5: the even neighbour
  EXPECT_EQ(pick_sample(10, 0), 0);
  EXPECT_EQ(time_sample(10, -1), 0);
}

TEST(SampleStep, AboutOneSampleAPixelRow) {
  struct Row {
    const char* name;
    int first, last, height, want;
  };
  const Row rows[] = {
      {.name = "window shorter than the picture", .first = 1, .last = 1000, .height = 500,
       .want = 1},
      {.name = "1 to 2001 on 500 rows", .first = 1, .last = 2001, .height = 500, .want = 4},
      {.name = "one-sample window", .first = 5, .last = 5, .height = 500, .want = 1},
      {.name = "picture without height", .first = 1, .last = 100, .height = 0, .want = 99},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(sample_step(row.first, row.last, row.height), row.want);
  }
}

}  // namespace
}  // namespace kv16
