#include "traceout/trace_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "traceout/display_types.h"
#include "traceout/traceout_test_support.h"

namespace traceout {
namespace {

using testing::Drawn;
using Kind = Drawn::Kind;

constexpr double kLeft = 1000;
constexpr double kTop = 2000;
constexpr double kSpacing = 100;

struct Fixture {
  korvane::PageDocument doc;
  TraceoutState state;
  TraceDrawer drawer;

  explicit Fixture(int samples_to_draw, double spacing = kSpacing) {
    doc.set_left_margin(kLeft);
    doc.set_top_margin(kTop);
    state.First_Trace = 1;
    state.Last_Trace = 20;
    state.Trace_Spacing = spacing;
    state.Clip_Width = static_cast<float>(spacing / 1.6);
    state.Large_plot = spacing * 20;
    state.First_Sample = 1;
    state.Samples_To_Draw = samples_to_draw;
    state.Couleur_Amplitude = kDefaultAmplitudeColours;
    doc.start_doc();
  }
  // Trace centre of position k, as the loop hands it over.
  double centre(int k) const { return std::round(kLeft + kSpacing / 2 + (k - 1) * kSpacing); }
  std::vector<Drawn> draw(int display, const std::vector<float>& samples, TracePlacement p) {
    drawer.draw(doc, state, display, p, samples);
    doc.end_doc();
    return testing::drawings(doc);
  }
  TracePlacement at(int k, double amplitude) const {
    return {.x = centre(k), .dy = 10, .amplitude = amplitude, .k = k};
  }
};

TEST(TraceDisplay, NegativeTracesFillNothing) {
  for (const int display : {0, 2}) {
    SCOPED_TRACE(display);
    Fixture f(6);
    const auto page = f.draw(display, {-1, -2, -3, -0.5f, 0, -1}, f.at(10, 10));
    EXPECT_TRUE(testing::of_kind(page, Kind::kPolygon).empty());
  }
}

TEST(TraceDisplay, LobesStartAtTheFirstSampleAndAnOpenLastLobeIsNotFilled) {
  Fixture f(8);
  // Positive at sample 1, negative at 3 and 4, positive again to the end.
  const auto page = f.draw(0, {1, 2, -1, -1, 1, 2, 3, 4}, f.at(10, 10));
  const auto lobes = testing::of_kind(page, Kind::kPolygon);
  ASSERT_EQ(lobes.size(), 1u);
  const double x = f.centre(10);
  const std::vector<korvane::PagePointF> expected = {
      {static_cast<float>(x + 10), 2010},  // sample 1 itself, not the zero line
      {static_cast<float>(x + 20), 2020},
      {static_cast<float>(x), 2025},  // back on the zero line between 2 and 3
  };
  EXPECT_EQ(lobes[0].points, expected);
  // The wiggle comes last, over the lobes.
  EXPECT_EQ(page.back().kind, Kind::kPolyline);
}

TEST(TraceDisplay, ClipKeepsTheWiggleWithinTheLargestDeflection) {
  // A spacing whose largest deflection (63.5 twips) would round outwards.
  const double spacing = 101.6;
  Fixture f(6, spacing);
  TracePlacement p = f.at(10, 1000);
  p.x = 1965;
  p.clip = true;
  const auto page = f.draw(0, {1, -1, 0.2f, -0.02f, 5, 0}, p);
  const auto wiggle = testing::of_kind(page, Kind::kPolyline);
  ASSERT_EQ(wiggle.size(), 1u);
  for (const auto& point : wiggle[0].points) {
    EXPECT_LE(std::fabs(point.x - p.x), spacing / 1.6);
  }
  EXPECT_EQ(wiggle[0].points[2].x, p.x + 63);  // 200 twips, clipped
  EXPECT_EQ(wiggle[0].points[3].x, p.x - 20);  // within the limit, as it is
}

TEST(TraceDisplay, ReversePolarityMirrorsTheWiggleAndKeepsTheStoredLobes) {
  const std::vector<float> samples = {-1, 2, 3, -1, 0};
  Fixture normal(5);
  const auto plain = normal.draw(0, samples, normal.at(10, 10));
  Fixture reversed(5);
  TracePlacement p = reversed.at(10, 10);
  p.reverse = true;
  const auto mirrored = reversed.draw(0, samples, p);
  const double x = normal.centre(10);
  const auto a = testing::of_kind(plain, Kind::kPolyline)[0].points;
  const auto b = testing::of_kind(mirrored, Kind::kPolyline)[0].points;
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].x - x, x - b[i].x);
  // The lobe of samples 2 and 3 is filled on the left of the zero line.
  const auto lobe = testing::of_kind(mirrored, Kind::kPolygon);
  ASSERT_EQ(lobe.size(), 1u);
  EXPECT_EQ(lobe[0].points[1].x, x - 20);
}

TEST(TraceDisplay, EdgeTracesStayInsideTheFrame) {
  const std::vector<float> swing = {-10, 10, -10, 10, 0};
  {
    Fixture f(5);
    const auto line = testing::of_kind(f.draw(0, swing, f.at(1, 100)), Kind::kPolyline)[0];
    for (const auto& point : line.points) EXPECT_GE(point.x, kLeft);
  }
  {
    Fixture f(5);
    const auto line = testing::of_kind(f.draw(0, swing, f.at(20, 100)), Kind::kPolyline)[0];
    for (const auto& point : line.points) EXPECT_LE(point.x, kLeft + 20 * kSpacing);
  }
  {
    // A position in the middle overlaps its neighbours freely.
    Fixture f(5);
    const auto line = testing::of_kind(f.draw(0, swing, f.at(10, 100)), Kind::kPolyline)[0];
    EXPECT_EQ(line.points[0].x, f.centre(10) - 1000);
  }
}

TEST(TraceDisplay, TopographyStartDrawsTheZeroLineAndFadesIn) {
  Fixture f(120);
  f.state.First_Sample = 80;
  TracePlacement p = f.at(10, 100);
  p.fade = 0;
  p.topo = true;
  const auto page = f.draw(0, std::vector<float>(120, 1.0f), p);
  const auto lines = testing::of_kind(page, Kind::kLine);
  ASSERT_EQ(lines.size(), 1u);
  const float x = static_cast<float>(p.x);
  EXPECT_EQ(lines[0].points[0], (korvane::PagePointF{x, 2000}));
  EXPECT_EQ(lines[0].points[1], (korvane::PagePointF{x, 2800}));
  const auto wiggle = testing::of_kind(page, Kind::kPolyline)[0].points;
  EXPECT_EQ(wiggle[0].x - x, 5);     // sample 80: a twentieth
  EXPECT_EQ(wiggle[18].x - x, 95);   // sample 98
  EXPECT_EQ(wiggle[19].x - x, 100);  // sample 99: full deflection
  EXPECT_EQ(wiggle[30].x - x, 100);
}

TEST(TraceDisplay, WiggleAloneAndBarsDrawOneSampleMore) {
  const int n = 6;
  // Positive up to the last sample, which would close the lobe.
  const std::vector<float> samples = {1, 1, 1, 1, 1, -1};
  {
    Fixture f(n);
    const auto page = f.draw(0, samples, f.at(10, 10));
    EXPECT_EQ(testing::of_kind(page, Kind::kPolyline)[0].points.size(), n - 1u);
    EXPECT_TRUE(testing::of_kind(page, Kind::kPolygon).empty());
  }
  {
    Fixture f(n);
    EXPECT_TRUE(testing::of_kind(f.draw(2, samples, f.at(10, 10)), Kind::kPolygon).empty());
  }
  {
    Fixture f(n);
    EXPECT_EQ(testing::of_kind(f.draw(1, samples, f.at(10, 10)), Kind::kPolyline)[0].points.size(),
              std::size_t{n});
  }
  for (const int display : {3, 4}) {
    Fixture f(n);
    EXPECT_EQ(testing::of_kind(f.draw(display, samples, f.at(10, 10)), Kind::kLine).size(),
              std::size_t{n});
  }
}

TEST(TraceDisplay, WiggleAloneDrawsInItsOwnBlackPen) {
  Fixture f(4);
  f.doc.set_pen_colour(255);  // left by a pick mark
  f.doc.set_pen_width(3);
  const auto line = testing::of_kind(f.draw(1, {1, -1, 1, -1}, f.at(10, 10)), Kind::kPolyline)[0];
  EXPECT_EQ(line.pen, 0u);
  EXPECT_EQ(line.pen_width, 0);
}

TEST(TraceDisplay, BarsAreOneSampleHighAndCoverTheTraceSpacing) {
  Fixture f(2);
  f.state.Display_Type = "color";
  const auto bars = testing::of_kind(f.draw(3, {-1, 1}, f.at(10, 62.5)), Kind::kLine);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].pen, static_cast<korvane::PageColour>(kDefaultAmplitudeColours[0]));
  EXPECT_EQ(bars[1].pen, static_cast<korvane::PageColour>(kDefaultAmplitudeColours[15]));
  EXPECT_EQ(bars[0].pen_width, 10);
  EXPECT_NEAR(bars[0].points[1].x - bars[0].points[0].x, 2 * kSpacing / 1.9, 0.01);
  EXPECT_EQ(bars[1].points[0].y, 2020);
}

}  // namespace
}  // namespace traceout
