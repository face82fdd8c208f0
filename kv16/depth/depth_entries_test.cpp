// The rules behind kv16's depth entries: the checks of "Depth Calculation"
// and "Generalized Reciprocal Method", the toolbar's total-time answer, and
// the marks of the "Display Delay" overlay.
#include "kv16/depth/depth_entries.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kv16 {
namespace {

// 2 shots at 0 and 100 of a 100-unit line, 2 receivers at 25 and 75.
ProjectModel overlay_project() {
  ProjectModel model;
  model.Nb_Shots = 2;
  model.Nb_Geophones = 2;
  model.Line_Length = 100;
  Size_Project_Arrays(model);
  model.Shot_Position[1] = 0;
  model.Shot_Position[2] = 100;
  model.Receiver_Table(receiver_row::kDistance, 1) = 25;
  model.Receiver_Table(receiver_row::kDistance, 2) = 75;
  return model;
}

TEST(DepthEntriesTest, DelayOverlayMarks) {
  ProjectModel model = overlay_project();
  // Receiver 1: nothing; receiver 2: IT1 and the delay time.
  model.Receiver_Table(receiver_row::kIT1, 2) = 20;
  model.Receiver_Table(receiver_row::kDelayTime, 2) = 8;
  // Shot 2: refractor 1 only.
  model.Intercept_A(2, 1) = 12;
  const std::vector<DelayMark> marks = delay_overlay(model, 2, 4);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].x, 72);
  EXPECT_EQ(marks[0].y, 10);
  EXPECT_EQ(marks[0].colour, 0xFF0000u);  // blue
  EXPECT_EQ(marks[0].radii, std::vector<double>{0.05});
  EXPECT_EQ(marks[1].y, 4);
  EXPECT_EQ(marks[1].colour, 0x00FF00u);  // green
  EXPECT_EQ(marks[2].x, 96);
  EXPECT_EQ(marks[2].y, 6);
  EXPECT_EQ(marks[2].colour, 0xFF0000u);
  EXPECT_EQ(marks[2].radii, (std::vector<double>{0.1, 0.2, 0.3}));  // not zoomed
  model.Line_Length = 0;
  EXPECT_TRUE(delay_overlay(model, 2, 4).empty());
}

ProjectModel small_project(int16_t receivers) {
  ProjectModel model;
  model.Nb_Shots = 2;
  model.Nb_Geophones = receivers;
  model.Line_Length = 100;
  Size_Project_Arrays(model);
  return model;
}

TEST(DepthEntriesTest, DelayTimesAreThoseOfTheReceiverTable) {
  struct Row {
    const char* name;
    int16_t receivers;
    float delay_at_3;
    bool present;
  };
  const Row rows[] = {
      {.name = "all zero", .receivers = 6, .delay_at_3 = 0, .present = false},
      {.name = "three receivers", .receivers = 3, .delay_at_3 = 5, .present = true},
      {.name = "a delay time", .receivers = 6, .delay_at_3 = 5, .present = true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProjectModel model = small_project(row.receivers);
    model.Receiver_Table(receiver_row::kDelayTime, 3) = row.delay_at_3;
    EXPECT_EQ(delay_times_present(model), row.present);
  }
  // A delay beyond the first four receivers counts too.
  ProjectModel model = small_project(8);
  model.Receiver_Table(receiver_row::kDelayTime, 7) = 12;
  EXPECT_TRUE(delay_times_present(model));
}

TEST(DepthEntriesTest, GrmTimesNeedTheTotalTimeAndTheOffsetShotTimes) {
  struct Row {
    const char* name;
    int16_t receivers;
    double total_time;
    int tay_at;  // the one receiver with a Tay; 0 none
    bool present;
  };
  const Row rows[] = {
      {.name = "no total time", .receivers = 12, .total_time = 0, .tay_at = 2, .present = false},
      {.name = "no Tay", .receivers = 12, .total_time = 30, .tay_at = 0, .present = false},
      // Any receiver's Tay counts, on lines of fewer than nine receivers too.
      {.name = "eight receivers", .receivers = 8, .total_time = 30, .tay_at = 8, .present = true},
      {.name = "an even receiver", .receivers = 12, .total_time = 30, .tay_at = 2, .present = true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProjectModel model = small_project(row.receivers);
    model.Total_Time = row.total_time;
    if (row.tay_at > 0) model.GRM_Table(grm_row::kTay, row.tay_at) = 4;
    EXPECT_EQ(grm_times_present(model), row.present);
  }
}

TEST(DepthEntriesTest, AnEmptyProjectHasNoTimesAndACancelledAnswerIsZero) {
  ProjectModel empty;
  EXPECT_FALSE(delay_times_present(empty));
  EXPECT_FALSE(grm_times_present(empty));
  EXPECT_EQ(total_time_answer(std::nullopt), 0);
  EXPECT_EQ(total_time_answer(std::string("12.5")), 12.5);
}

}  // namespace
}  // namespace kv16
