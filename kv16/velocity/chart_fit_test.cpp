// The depth window's velocity fields filled by lines drawn on the chart of
// the sample line, with the segment fit behind the chart's release.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "kv16/traveltime/chart_clicks.h"
#include "kv16/traveltime/chart_cursor.h"
#include "kv16/velocity/depth_computation.h"
#include "kv16/velocity/sample_line_picks.h"
#include "kv16/velocity/segment_fit.h"
#include "shared/numbers.h"

namespace kv16 {
namespace {

struct Chart {
  ProjectModel model = test_lines::sample_line();
  DisplayState display;
  InterpretationState interpretation;

  Chart() {
    display.Mode_Affichage = "Calcul";
    display.Dromo_State = 1;
  }

  // Moves to, presses at and releases at points given in metres and ms, as
  // the mouse handlers see them; the fields the release writes.
  std::vector<FieldWrite> draw(const std::string& field, double d1, double t1, double d2, double t2,
                               double shot = 1) {
    interpretation.Pick_Target = field;
    const double length = value_of(model.Line_Length);
    const double factor = Mouse_Time_Factor_Of(model);
    const auto at = [&](double d, double t) {
      ChartClickInputs in;
      in.x = d * 96 / length;
      in.y = t / factor;
      in.depth_shot = shot;
      return in;
    };
    ChartClickInputs press = at(d1, t1);
    display.Cursor_Distance = Cursor_Distance_At(length, press.x);
    display.Cursor_Time = Cursor_Time_At(factor, press.y);
    Plan_Chart_Press(model, display, interpretation, press);
    const SegmentFit fit = [this](int16_t shot, int16_t& first, int16_t& last) {
      SegmentFitView view;
      const SegmentFitResult result =
          Fit_Segment_Velocity(model, shot, first, last, interpretation.Pick_Target, view);
      first = result.first;
      last = result.last;
      return result.velocity;
    };
    return Plan_Chart_Release(model, display, interpretation, at(d2, t2), fit).writes;
  }
};

double field(const std::vector<FieldWrite>& writes, const std::string& control) {
  for (const FieldWrite& w : writes) {
    if (w.control == control) return korvane::leading_number(w.text);
  }
  ADD_FAILURE() << control << " not written";
  return 0;
}

TEST(ChartFit, SampleLineVelocitiesAndInterceptFromDrawnLines) {
  Chart chart;
  // The direct wave from receiver 1 to 4, the head wave t = x / 2 + 30.98
  // ms between whole-ms points at 38.03 and 98.03 m.
  const std::vector<FieldWrite> v1 = chart.draw("V1A", 2.5, 5, 17.5, 35);
  const std::vector<FieldWrite> v2 = chart.draw("V2A", 38.03, 50, 98.03, 80);
  const double V1 = field(v1, "Text2");
  const double V2 = field(v2, "Text3");
  const double IT1 = field(v2, "Text31");
  EXPECT_EQ(V1, 500);
  EXPECT_NEAR(V2, 2000, 1);
  // The end shot fills side B too.
  EXPECT_EQ(field(v2, "Text8"), V2);
  const double z1 = V1 * IT1 / 1000 / (2 * std::cos(std::asin(V1 / V2)));
  EXPECT_NEAR(z1, 8, 0.16);
}

// Lines drawn by hand along the segments of shot 3 (at 60 m, inside the
// line) on both sides, their ends where a mouse leaves them: anywhere
// between whole metres and ms. The model's intercept time is
// 2 x 8 x cos(asin(1/4)) / 500 = 30.98 ms and Z1 8 m; the intercept is cut to
// 0.1 ms, which moves Z1 by at most 0.026 m, and Z1 is shown to hundredths.
TEST(ChartFit, SampleLineDepthUnderAnInsideShotFromHandDrawnLines) {
  Chart chart;
  constexpr double kShot = 3;
  // Direct wave t = 2 |d - 60|, head wave t = |d - 60| / 2 + 30.98.
  const auto direct = [](double d) { return 2 * std::fabs(d - 60); };
  const auto head = [](double d) { return std::fabs(d - 60) / 2 + 30.984; };
  const std::vector<FieldWrite> v1a =
      chart.draw("V1A", 57.3, direct(57.3), 43.1, direct(43.1), kShot);
  const std::vector<FieldWrite> v2a =
      chart.draw("V2A", 38.37, head(38.37), 4.13, head(4.13), kShot);
  const std::vector<FieldWrite> v1b =
      chart.draw("V1B", 62.9, direct(62.9), 76.4, direct(76.4), kShot);
  const std::vector<FieldWrite> v2b =
      chart.draw("V2B", 81.23, head(81.23), 116.61, head(116.61), kShot);
  const double it1a = field(v2a, "Text31");
  const double it1b = field(v2b, "Text36");
  EXPECT_NEAR(it1a, 30.98, 0.1);
  EXPECT_NEAR(it1b, 30.98, 0.1);

  DepthVelocityInput velocities;
  velocities.shot_position = 60;
  velocities.line_length = 120;
  velocities.layer_count = 2;
  velocities.side_a = {0, field(v1a, "Text2"), field(v2a, "Text3")};
  velocities.side_b = {0, field(v1b, "Text7"), field(v2b, "Text8")};
  InterpretationState state;
  ASSERT_FALSE(VitesseVraie(velocities, state).refusal);
  EXPECT_NEAR(state.V1, 500, 1);
  EXPECT_NEAR(state.V2, 2000, 5);
  state.IT1 = (it1a + it1b) / 2 / 1000;
  ASSERT_FALSE(Intercept_Time_Depths(2, 0, state).impossible);
  EXPECT_NEAR(korvane::nearest(state.Z1 * 100) / 100, 8.0, 0.031);
}

}  // namespace
}  // namespace kv16
