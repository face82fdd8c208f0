#include "kv16/record/record_marks.h"

#include <gtest/gtest.h>

#include "kv16/record/record_geometry.h"

namespace kv16 {
namespace {

TEST(TimeScaleLabels, AtTheirRealTimesForEveryDt) {
  struct Row {
    const char* name;
    int first, last, dt;
    int first_ms, last_ms, every_ms;
  };
  const Row rows[] = {
      {.name = "dt 250, 4000 samples: 100 .. 1000 ms", .first = 1, .last = 4000, .dt = 250,
       .first_ms = 100, .last_ms = 1000, .every_ms = 100},
      {.name = "dt 1000, 300 samples: 50 .. 300 ms", .first = 1, .last = 300, .dt = 1000,
       .first_ms = 50, .last_ms = 300, .every_ms = 50},
      {.name = "dt 3000 lands between samples", .first = 1, .last = 400, .dt = 3000,
       .first_ms = 100, .last_ms = 1200, .every_ms = 100},
      {.name = "dt 4000", .first = 1, .last = 250, .dt = 4000, .first_ms = 100, .last_ms = 1000,
       .every_ms = 100},
      {.name = "zoomed window 201 .. 400 at dt 500", .first = 201, .last = 400, .dt = 500,
       .first_ms = 150, .last_ms = 200, .every_ms = 50},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<TimeLabel> labels = time_scale_labels(row.first, row.last, row.dt);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front().time_ms, row.first_ms);
    EXPECT_EQ(labels.back().time_ms, row.last_ms);
    EXPECT_EQ(static_cast<int>(labels.size()), (row.last_ms - row.first_ms) / row.every_ms + 1);
    for (const TimeLabel& label : labels) {
      EXPECT_DOUBLE_EQ(sample_time_ms(label.sample, row.dt), label.time_ms);
      EXPECT_EQ(label.text, std::to_string(label.time_ms) + "ms");
    }
  }
  EXPECT_TRUE(time_scale_labels(1, 4000, 0).empty());
  EXPECT_TRUE(time_scale_labels(0, 0, 250).empty());
}

// A line of 3 shots and 6 receivers every 10 m from 0; shot 2 at 25 m.
ProjectModel small_line() {
  ProjectModel model;
  model.Nb_Shots = 3;
  model.Nb_Geophones = 6;
  Size_Project_Arrays(model);
  for (int r = 1; r <= 6; ++r) model.Receiver_Table(receiver_row::kDistance, r) = 10.0F * (r - 1);
  model.Shot_Position[1] = -5;
  model.Shot_Position[2] = 25;
  model.Shot_Position[3] = 55;
  return model;
}

TEST(ShotMark, HalfwayBetweenTheEnclosingReceivers) {
  const ProjectModel model = small_line();
  // Record 2 is traces 7..12; the shot lies between receivers 3 and 4.
  const RecordOnScreen whole{.first_trace = 7, .last_trace = 12, .record = 2, .channels = 6,
                             .dt_us = 500};
  EXPECT_EQ(shot_mark_x(model, whole), (trace_axis_x(9) + trace_axis_x(10)) / 2);
  RecordOnScreen zoomed = whole;
  zoomed.first_trace = 10;
  EXPECT_FALSE(shot_mark_x(model, zoomed)) << "receiver 3 is not on screen";
  RecordOnScreen off_line = whole;
  off_line.record = 1;
  off_line.first_trace = 1;
  off_line.last_trace = 6;
  EXPECT_FALSE(shot_mark_x(model, off_line));
}

TEST(OtherShotCurves, ReceiversByTheRecordAndTheCurrentShotLeftOut) {
  ProjectModel model = small_line();
  for (int r = 1; r <= 6; ++r) {
    model.Picks(1, r) = 10.0F * r;
    model.Picks(3, r) = 5.0F * r;
  }
  model.Picks(3, 3) = 0;  // a gap
  model.Picks(2, 1) = 99;
  // A zoomed window on record 2, traces 8..11 = receivers 2..5.
  const RecordOnScreen screen{.first_trace = 8, .last_trace = 11, .record = 2, .channels = 6,
                              .dt_us = 500};
  const std::vector<ShotPickCurve> curves = other_shot_curves(model, screen, 0);
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(curves[0].shot, 1);
  ASSERT_EQ(curves[0].marks.size(), 4u);
  EXPECT_EQ(curves[0].marks[0], (PickMark{.x = trace_axis_x(8), .sample = 40, .joined = false}));
  EXPECT_TRUE(curves[0].marks[1].joined);
  EXPECT_DOUBLE_EQ(curves[0].marks[3].sample, 100);  // receiver 5: 50 ms at 0.5 ms
  EXPECT_EQ(curves[1].shot, 3);
  ASSERT_EQ(curves[1].marks.size(), 3u) << "receiver 3 has no pick";
  EXPECT_EQ(curves[1].marks[1].x, trace_axis_x(10));
  EXPECT_TRUE(curves[1].marks[1].joined) << "the gap is bridged";

  EXPECT_EQ(other_shot_curves(model, screen, 3).size(), 1u);
  EXPECT_TRUE(other_shot_curves(model, screen, 2).empty()) << "shot 2 is on screen";
}

TEST(OtherShotCurves, ShotInsideTheSpreadGoesToTimeZero) {
  ProjectModel model = small_line();
  for (int r = 1; r <= 6; ++r) model.Picks(2, r) = 3.0F * r;
  const RecordOnScreen screen{.first_trace = 1, .last_trace = 6, .record = 1, .channels = 6,
                              .dt_us = 1000};
  const std::vector<ShotPickCurve> curves = other_shot_curves(model, screen, 2);
  ASSERT_EQ(curves.size(), 1u);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(curves[0].marks[static_cast<std::size_t>(i)].to_shot_time_zero, i == 2)
        << "shot 2 at 25 m lies between receivers 3 and 4";
  }
}

}  // namespace
}  // namespace kv16
