#include "recordtools/picker/edit_tools.h"

#include <gtest/gtest.h>

#include "recordtools/picker/tools_test_film.h"

namespace picker {
namespace {

using picker::testing::flat_film;

// Samples of the trace that are 0, as "first-last" runs.
std::vector<std::pair<int, int>> zero_runs(const Film& film, int trace) {
  std::vector<std::pair<int, int>> runs;
  const auto& d = film.traces[static_cast<size_t>(trace - 1)].display;
  for (int i = 0; i < static_cast<int>(d.size()); ++i) {
    if (d[i] != 0) continue;
    if (!runs.empty() && runs.back().second == i - 1) {
      runs.back().second = i;
    } else {
      runs.push_back({i, i});
    }
  }
  return runs;
}

using Runs = std::vector<std::pair<int, int>>;

ViewState screen(int first_trace = 1) {
  ViewState view;
  view.range = 12;
  view.first_trace = first_trace;
  view.display_height = 100;
  view.mode = DisplayMode::kOneOfOne;
  lay_out_columns(view, 240);  // columns of 20 pixels
  return view;
}

TEST(MuteWindow, InsideOutsideAndDraggedUpward) {
  struct Row {
    const char* name;
    int y1;
    int y2;
    bool keep;
    Runs zeros;
  };
  const Row rows[] = {
      {.name = "inside", .y1 = 10, .y2 = 20, .keep = false, .zeros = {{10, 20}}},
      {.name = "dragged upward mutes nothing", .y1 = 20, .y2 = 10, .keep = false, .zeros = {}},
      {.name = "keep", .y1 = 10, .y2 = 20, .keep = true, .zeros = {{0, 10}, {20, 99}}},
      {.name = "rows beyond the trace clamp",
       .y1 = 90,
       .y2 = 500,
       .keep = false,
       .zeros = {{90, 99}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Film film = flat_film(3, 100);
    mute_window(film, screen(), MuteWindow{.trace = 2, .y1 = row.y1, .y2 = row.y2}, row.keep);
    EXPECT_EQ(zero_runs(film, 2), row.zeros);
    EXPECT_TRUE(zero_runs(film, 1).empty());
    for (const auto& [a, b] : row.zeros) {
      EXPECT_EQ(film.traces[1].masked[static_cast<size_t>(a)], 1);
      EXPECT_EQ(film.traces[1].masked[static_cast<size_t>(b)], 1);
    }
  }
}

TEST(MuteWindow, AnOffsetViewMutesTheSamplesShown) {
  Film film = flat_film(1, 300);
  ViewState view = screen();
  view.vertical_offset = 100;
  mute_window(film, view, MuteWindow{.trace = 1, .y1 = 0, .y2 = 5}, false);
  EXPECT_EQ(zero_runs(film, 1), (Runs{{100, 105}}));
}

// A hexagon over the columns of the 3rd to 5th traces on screen.
MutePolygon hexagon(const ViewState& view) {
  MutePolygon polygon;
  for (const PixelPoint p :
       {PixelPoint{45, 30}, {65, 20}, {85, 30}, {85, 50}, {65, 60}, {45, 50}}) {
    add_polygon_point(polygon, view, p.x, p.y);
  }
  EXPECT_TRUE(close_polygon(polygon, view.column_width, view.range));
  return polygon;
}

TEST(MutePolygon, TwoPointsCloseNothing) {
  const ViewState view = screen();
  MutePolygon polygon;
  add_polygon_point(polygon, view, 45, 10);
  add_polygon_point(polygon, view, 85, 40);
  EXPECT_FALSE(close_polygon(polygon, view.column_width, view.range));
  EXPECT_FALSE(polygon.closed);
  EXPECT_EQ(polygon.points.size(), 2u);
}

TEST(MutePolygon, ConvexPolygonOverTracesThreeToFive) {
  struct Row {
    const char* name;
    int first_trace;
    bool keep;
  };
  const Row rows[] = {
      {.name = "inside", .first_trace = 1, .keep = false},
      {.name = "keep", .first_trace = 1, .keep = true},
      {.name = "scrolled to 13-24, inside", .first_trace = 13, .keep = false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Film film = flat_film(24, 100);
    const ViewState view = screen(row.first_trace);
    const MutePolygon polygon = hexagon(view);
    EXPECT_EQ(polygon.points.front().x, 50) << "points snap to column centres";
    mute_polygon(film, view, polygon.crossings, row.keep);
    const int t3 = row.first_trace + 2;
    for (int t = 1; t <= 24; ++t) {
      SCOPED_TRACE(t);
      const int c = t - t3;
      const bool under = c >= 0 && c <= 2;
      Runs expected;
      if (row.keep) {
        expected = !under   ? Runs{{0, 99}}
                   : c == 1 ? Runs{{0, 20}, {60, 99}}
                            : Runs{{0, 30}, {50, 99}};
      } else if (under) {
        expected = c == 1 ? Runs{{20, 60}} : Runs{{30, 50}};
      }
      EXPECT_EQ(zero_runs(film, t), expected);
    }
  }
}

TEST(MutePolygon, ANewClickAfterClosingStartsANewPolygon) {
  const ViewState view = screen();
  MutePolygon polygon = hexagon(view);
  add_polygon_point(polygon, view, 10, 10);
  EXPECT_EQ(polygon.points.size(), 1u);
  EXPECT_FALSE(polygon.closed);
  EXPECT_TRUE(polygon.crossings.empty());
}

TEST(EditUndo, RestoresTheSamplesAsTheyWereAfterSeveralMutes) {
  Film film = flat_film(4, 50);
  film.traces[0].display[3] = 0;
  const UndoCopy copy = take_undo_copy(film);
  kill_traces(film, {false, true, false, false});
  mute_window(film, screen(), MuteWindow{.trace = 3, .y1 = 5, .y2 = 9}, false);
  mute_window(film, screen(), MuteWindow{.trace = 4, .y1 = 1, .y2 = 2}, true);
  restore_undo_copy(film, copy);
  for (int t = 1; t <= 4; ++t) {
    EXPECT_EQ(film.traces[static_cast<size_t>(t - 1)].display,
              copy.display[static_cast<size_t>(t - 1)]);
    EXPECT_EQ(film.traces[static_cast<size_t>(t - 1)].masked, std::vector<uint8_t>(50, 0));
  }
}

TEST(Kill, NoMarkChangesNothing) {
  Film film = flat_film(3, 10);
  kill_traces(film, {false, false, false});
  for (int t = 1; t <= 3; ++t) EXPECT_TRUE(zero_runs(film, t).empty());
  kill_traces(film, {false, false, true});
  EXPECT_EQ(zero_runs(film, 3), (Runs{{0, 9}}));
}

}  // namespace
}  // namespace picker
