#include "recordtools/picker/view_model.h"

#include <gtest/gtest.h>

#include "recordtools/picker/tools_test_film.h"

namespace picker {
namespace {

using picker::testing::flat_film;

TEST(ViewRange, TwelveOfTwentyFourThenPagingRight) {
  ViewState view;
  view.range = 24;
  lay_out_columns(view, 960);
  EXPECT_EQ(view.column_width, 40);
  ASSERT_EQ(apply_range_text(view, "12", 24, 960), RangeAnswer::kAccepted);
  EXPECT_EQ(view.range, 12);
  EXPECT_EQ(view.first_trace, 1);
  EXPECT_EQ(view.column_width, 80);
  page_right(view, 24);
  EXPECT_EQ(view.first_trace, 13);
  page_right(view, 24);
  EXPECT_EQ(view.first_trace, 13);
  page_left(view);
  EXPECT_EQ(view.first_trace, 1);
}

TEST(ViewRange, RefusesWhatIsNoRangeAndCutsToTheFilm) {
  struct Row {
    const char* name;
    const char* text;
    RangeAnswer answer;
    int range;
  };
  const Row rows[] = {
      {.name = "zero", .text = "0", .answer = RangeAnswer::kRefused, .range = 10},
      {.name = "letters", .text = "ab", .answer = RangeAnswer::kRefused, .range = 10},
      {.name = "empty", .text = "", .answer = RangeAnswer::kRefused, .range = 10},
      {.name = "negative", .text = "-3", .answer = RangeAnswer::kRefused, .range = 10},
      {.name = "more than the film", .text = "99", .answer = RangeAnswer::kAccepted, .range = 24},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ViewState view;
    lay_out_columns(view, 500);
    EXPECT_EQ(apply_range_text(view, row.text, 24, 960), row.answer);
    EXPECT_EQ(view.range, row.range);
  }
}

TEST(TracePoints, LimitedAreaKeepsEveryPointInItsColumn) {
  Film film = flat_film(4, 200, 10000);
  film.traces[1].display[50] = -10000;
  ViewState view;
  view.range = 4;
  view.display_height = 200;
  lay_out_columns(view, 200);
  const TraceDrawing drawing{.gain = 999, .limited_area = true};
  for (int c = 1; c <= 4; ++c) {
    for (const PixelPoint& p : trace_points(film, view, c, drawing, screen_placement(view))) {
      EXPECT_GE(p.x, (c - 1) * view.column_width);
      EXPECT_LE(p.x, c * view.column_width);
    }
  }
  const auto wide =
      trace_points(film, view, 1, {.gain = 999, .limited_area = false}, screen_placement(view));
  EXPECT_GT(wide.front().x, view.column_width);
}

TEST(TracePoints, RowsFollowTheDisplayStepAndSamplesStayInTheTrace) {
  Film film = flat_film(1, 50);
  for (uint32_t i = 0; i < 50; ++i) film.traces[0].display[i] = static_cast<int16_t>(i * 100);
  ViewState view;
  view.range = 1;
  view.display_height = 100;
  view.mode = DisplayMode::kOneOfTwo;
  view.vertical_offset = 10;
  lay_out_columns(view, 100);
  const auto points = trace_points(film, view, 1, {.gain = 10}, screen_placement(view));
  ASSERT_EQ(points.size(), 51u);
  EXPECT_EQ(points[1].y, 2);
  EXPECT_EQ(points[1].x, 50 + 12);      // sample 12 x 100 x 0.01
  EXPECT_EQ(points.back().x, 50 + 49);  // clamped to the last sample
}

TEST(PickRow, OnlyVisiblePicksAreDrawn) {
  ViewState view;
  view.display_height = 400;
  view.ms_per_row = 0.5;
  view.vertical_offset = 20;
  EXPECT_EQ(pick_row(view, 0.0f), std::nullopt);
  EXPECT_EQ(pick_row(view, 10.0f), std::nullopt);  // row 20: at the top
  EXPECT_EQ(pick_row(view, 20.0f), 20);
  EXPECT_EQ(pick_row(view, 300.0f), std::nullopt);
  EXPECT_FLOAT_EQ(pick_at_row(view, 3), 11.5f);
}

TEST(FillLobes, FillsEachSideBetweenTheTraceAndTheZeroLine) {
  const std::vector<PixelPoint> points = {{10, 0}, {14, 2}, {10, 4}, {6, 6}, {10, 8}};
  const auto positive = fill_lobes(points, 10, Polarity::kPositive);
  ASSERT_EQ(positive.size(), 1u);
  EXPECT_EQ(positive[0], (std::vector<PixelPoint>{{10, 0}, {14, 2}, {10, 4}}));
  EXPECT_EQ(fill_lobes(points, 10, Polarity::kNegative).size(), 1u);
  EXPECT_EQ(fill_lobes(points, 10, Polarity::kAll).size(), 2u);
  EXPECT_TRUE(fill_lobes(points, 10, Polarity::kNone).empty());
}

TEST(ZoomPicture, SmallWindowOfFactorFourAndItsEdges) {
  Film film = flat_film(1, 1000);
  ZoomRequest request{.trace = 1,
                      .centre_sample = 500,
                      .gain = 0.008,
                      .rows = 136 / 4,
                      .row_pixels = 4,
                      .width = 198};
  ZoomPicture middle = zoom_picture(film, request);
  EXPECT_EQ(middle.points.size(), 36u);  // 35 samples and the bottom point
  EXPECT_EQ(middle.points[1].y, 4);
  EXPECT_EQ(middle.marker_row, 17 * 4);
  request.centre_sample = 5;
  EXPECT_EQ(zoom_picture(film, request).marker_row, 5 * 4);
  request.centre_sample = 995;
  EXPECT_GT(zoom_picture(film, request).marker_row, 17 * 4);
  film.traces[0].display.assign(1000, 10000);
  request.gain = 0.1;
  EXPECT_EQ(zoom_picture(film, request).points[0].x, 500);
}

}  // namespace
}  // namespace picker
