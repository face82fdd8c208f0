#include "sheetout/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace sheetout {
namespace {

struct Shot {
  double position;
  double elevation;
};
struct Receiver {
  double along;
  double elevation;
};

// A project of the given shots and receivers (rows 10 and 7).
SheetoutState line(std::vector<Shot> shots, std::vector<Receiver> receivers, double length) {
  SheetoutState state;
  kv16::ProjectModel& p = state.project;
  p.Nb_Shots = static_cast<int16_t>(shots.size());
  p.Nb_Geophones = static_cast<int16_t>(receivers.size());
  p.Line_Length = length;
  kv16::Size_Project_Arrays(p);
  for (std::size_t i = 0; i < shots.size(); ++i) {
    p.Shot_Position[i + 1] = shots[i].position;
    p.Shot_Elevation[i + 1] = shots[i].elevation;
  }
  for (std::size_t j = 0; j < receivers.size(); ++j) {
    p.Receiver_Table(10, static_cast<int>(j + 1)) = static_cast<float>(receivers[j].along);
    p.Receiver_Table(7, static_cast<int>(j + 1)) = static_cast<float>(receivers[j].elevation);
  }
  return state;
}

std::vector<Notice> notices_of(SheetoutState& state) {
  std::vector<Notice> notices;
  Distances_Horizontales(state, [&](const Notice& n) { notices.push_back(n); });
  return notices;
}

TEST(Geometry, LineShotsAreThoseFromPositionZeroToTheLineLength) {
  SheetoutState state = line({{-10, 0}, {0, 0}, {57.5, 0}, {115, 0}, {125, 0}}, {}, 115);
  int16_t first = -1, last = -1;
  Recherche_Tirs_Ligne(state.project, first, last);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 4);
}

TEST(Geometry, AFlatLineKeepsItsDistances) {
  SheetoutState state =
      line({{0, 100}, {7.5, 100}, {15, 100}}, {{0, 100}, {5, 100}, {10, 100}, {15, 100}}, 15);
  EXPECT_TRUE(notices_of(state).empty());
  for (int j = 1; j <= 4; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(state.project.Receiver_Table(kHorizontalDistanceRow, j),
              state.project.Receiver_Table(10, j));
  }
  EXPECT_EQ(state.Shot_Horizontal_Position, (std::vector<double>{0, 0, 7.5, 15}));
  EXPECT_EQ(state.First_Line_Shot, 1);
  EXPECT_EQ(state.Last_Line_Shot, 3);
}

TEST(Geometry, ASlopeShortensEveryStepTheSameWay) {
  // Receivers 5 apart along the ground, 3 up each step: 4 horizontally.
  // The inner shot lies 3 along and 1 up from receiver 2 (a = 3, b = 1).
  SheetoutState state =
      line({{0, 100}, {8, 104}, {15, 109}}, {{0, 100}, {5, 103}, {10, 106}, {15, 109}}, 15);
  EXPECT_TRUE(notices_of(state).empty());
  EXPECT_FLOAT_EQ(state.project.Receiver_Table(kHorizontalDistanceRow, 4), 12);
  EXPECT_DOUBLE_EQ(state.Shot_Horizontal_Position[2], 4 + std::sqrt(3.0 * 3 - 1 * 1));
  EXPECT_DOUBLE_EQ(state.Shot_Horizontal_Position[3], 12);
}

TEST(Geometry, AnImpossibleStepIsOneAndSaidOnce) {
  // 5 apart and 6 up, twice.
  SheetoutState state = line({{0, 0}, {10, 12}}, {{0, 0}, {5, 6}, {10, 12}}, 10);
  const std::vector<Notice> notices = notices_of(state);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], (Notice{.text = "Check your Receiver location and elevation...",
                                .icon = NoticeIcon::kExclamation,
                                .titled = true}));
  EXPECT_FLOAT_EQ(state.project.Receiver_Table(kHorizontalDistanceRow, 2), 1);
  EXPECT_FLOAT_EQ(state.project.Receiver_Table(kHorizontalDistanceRow, 3), 2);
}

TEST(Geometry, ReceiversAndTimesLandInThePlotFrame) {
  SheetoutState state = line({{0, 0}}, {{0, 0}, {57.5, 0}}, 115);
  double position = -1;
  Position_Geophone(state, 2, position);  // row 13 empty: row 10
  EXPECT_DOUBLE_EQ(position, 48);
  state.project.Receiver_Table(kHorizontalDistanceRow, 2) = 28.75f;
  Position_Geophone(state, 2, position);
  EXPECT_DOUBLE_EQ(position, 24);
  state.project.Line_Length = 0;  // no line length: unchanged
  Position_Geophone(state, 2, position);
  EXPECT_DOUBLE_EQ(position, 24);

  korvane::PageDocument page;
  page.set_margins({.left = 2000, .top = 1500, .right = 2000, .bottom = 1500});
  state.Plot_Width_Twips = 10000;
  state.Plot_Height_Twips = 5670;
  state.Plot_Height_mm = 100;
  double x = 0, y = 0;
  std::vector<Notice> notices;
  const NoticeFn notify = [&](const Notice& n) { notices.push_back(n); };
  Convert_XT(state, page, 48, 50, x, y, notify);
  EXPECT_DOUBLE_EQ(x, 2000 + 5000);
  EXPECT_DOUBLE_EQ(y, 1500 + 2835);
  EXPECT_TRUE(notices.empty());

  state.Plot_Width_Twips = 0;
  state.Plot_Height_mm = 0;  // no height: y keeps its value, never infinite
  Convert_XT(state, page, 96, 50, x, y, notify);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].text, "Plot width value missing");
  EXPECT_EQ(notices[0].icon, NoticeIcon::kCritical);
  EXPECT_DOUBLE_EQ(x, 2100);
  EXPECT_DOUBLE_EQ(y, 1500 + 2835);
}

TEST(Geometry, RatioIsHorizontalOverVerticalScale) {
  SheetoutState state = line({}, {}, 100);
  state.Plot_Width_Twips = 10000;  // 100 twips a unit across
  state.Plot_Height_Twips = 5670;  // 100 mm high
  state.Y_Factor = 2;              // 113.4 twips a unit down
  double ratio = 0;
  EXPECT_EQ(Calcul_Ratio(state, "100", ratio), "0.881834215167548");
  EXPECT_DOUBLE_EQ(ratio, 100 / 113.4);
  EXPECT_DOUBLE_EQ(state.XY_Ratio, ratio);
  struct Row {
    const char* name;
    double length;
    const char* height;
    double factor;
  };
  const Row zeros[] = {{.name = "line length", .length = 0, .height = "100", .factor = 2},
                       {.name = "height field", .length = 100, .height = "x", .factor = 2},
                       {.name = "factor", .length = 100, .height = "100", .factor = 0}};
  for (const Row& row : zeros) {
    SCOPED_TRACE(row.name);
    state.project.Line_Length = row.length;
    state.Y_Factor = row.factor;
    double kept = 7;
    EXPECT_FALSE(Calcul_Ratio(state, row.height, kept));
    EXPECT_EQ(kept, 7);
  }
}

std::vector<korvane::PagePoint> arc_points(const SheetoutState& state) {
  return *korvane::parse_point_string(state.Label_Text);
}

TEST(Geometry, ArcsSpanTheirAngleInTwoDegreeSteps) {
  struct Row {
    const char* name;
    const char* angle;
    std::vector<int> degrees;
  };
  const Row rows[] = {
      {.name = "0 counts as 1", .angle = "0", .degrees = {-1, 1}},
      {.name = "5", .angle = "5", .degrees = {-5, -3, -1, 1, 3, 5}},
  };
  korvane::PageDocument page;
  page.start_doc();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SheetoutState state;
    std::uint32_t colour = 255;
    Trace_Arc(state, page, row.angle, 5000, 3000, 1000, colour);
    const std::vector<korvane::PagePoint> points = arc_points(state);
    ASSERT_EQ(points.size(), row.degrees.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      const double theta = row.degrees[i] * 3.1416 / 180;
      EXPECT_NEAR(points[i].x, 5000 + 1000 * std::sin(theta), 1e-9);
      EXPECT_NEAR(points[i].y, 3000 + 1000 * std::cos(theta), 1e-9);
    }
  }
  SheetoutState state;
  std::uint32_t colour = 255;
  Trace_Arc(state, page, "-30", 5000, 3000, 1000, colour);
  EXPECT_EQ(state.Circle_Angle, 30);
  EXPECT_EQ(arc_points(state).size(), 31u);
  EXPECT_EQ(page.pen_width(), 5);
  EXPECT_EQ(page.brush_style(), korvane::PageBrush::kTransparent);
  EXPECT_EQ(page.pen_colour(), 255u);
  state.Black_White = true;
  Trace_Arc(state, page, "30", 5000, 3000, 1000, colour);
  EXPECT_EQ(colour, 0u);  // the caller's colour too
  page.end_doc();
  EXPECT_EQ(page.pages()[0].primitive_count(), 4u);
}

TEST(Geometry, AtYFactorTwoAnArcIsAsWideAsItsDepthAcross) {
  SheetoutState state = line({}, {}, 100);
  state.Plot_Width_Twips = 10000;
  state.Plot_Height_Twips = 5670;
  state.Y_Factor = 2;
  double ratio = 0;
  ASSERT_TRUE(Calcul_Ratio(state, "100", ratio));
  // A depth of 10 units is 10 x 113.4 twips down; across, 10 units are 1000 twips.
  korvane::PageDocument page;
  page.start_doc();
  std::uint32_t colour = 0;
  Trace_Arc(state, page, "90", 5000, 3000, 10 * 113.4, colour);
  const std::vector<korvane::PagePoint> points = arc_points(state);
  ASSERT_EQ(points.size(), 91u);
  EXPECT_NEAR(points.back().x - 5000, 1000, 0.01);
  EXPECT_NEAR(5000 - points.front().x, 1000, 0.01);
}

TEST(Geometry, SquareMarksAreFilledInTheCurveColour) {
  SheetoutState state;
  state.Curve_Color = 0x00FF00;
  korvane::PageDocument page;
  page.start_doc();
  Trace_Carre(state, page, 1000, 2000, 50);
  EXPECT_EQ(state.Label_Text, " 950 1950 950 2050 1050 2050 1050 1950");
  EXPECT_EQ(page.brush_style(), korvane::PageBrush::kSolid);
  EXPECT_EQ(page.brush_colour(), 0x00FF00u);
  EXPECT_EQ(page.pen_colour(), 0x00FF00u);
  state.Black_White = true;
  Trace_Carre(state, page, 1000, 2000, 50);
  EXPECT_EQ(state.Curve_Color, 0u);
  page.end_doc();
  EXPECT_EQ(page.pages()[0].primitive_count(), 2u);
}

}  // namespace
}  // namespace sheetout
