// The depth window's velocity fields filled by lines drawn on the chart of
// the sample line, with the segment fit behind the chart's release.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "kv16/traveltime/chart_clicks.h"
#include "kv16/traveltime/chart_cursor.h"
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
  std::vector<FieldWrite> draw(const std::string& field, double d1, double t1, double d2,
                               double t2) {
    interpretation.Pick_Target = field;
    const double length = value_of(model.Line_Length);
    const double factor = Mouse_Time_Factor_Of(model);
    const auto at = [&](double d, double t) {
      ChartClickInputs in;
      in.x = d * 96 / length;
      in.y = t / factor;
      in.depth_shot = 1;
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

}  // namespace
}  // namespace kv16
