#include "kv16/traveltime/chart_clicks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kv16/traveltime/test_lines.h"

namespace kv16 {
namespace {

// 24 receivers 5 m apart at 2.5 .. 117.5 m on a 120 m line (receiver r at
// chart x = 4r - 2); shots at 0 (end), 60 and 120 (end). One pick of 80 ms
// gives the time factor 1.
ProjectModel line_120() {
  ProjectModel model = test_lines::make_line(24, 5, {0, 60, 120});
  for (int r = 1; r <= 24; ++r) {
    model.Receiver_Table(receiver_row::kDistance, r) = static_cast<float>(2.5 + (r - 1) * 5);
  }
  model.Line_Length = 120;
  model.Picks(1, 10) = 80.0f;
  return model;
}

DisplayState chart_display(std::string mode) {
  DisplayState display;
  display.Mode_Affichage = std::move(mode);
  display.Dromo_State = 1;
  return display;
}

ChartClickInputs click(double x, double y, ChartButton button = ChartButton::kLeft) {
  ChartClickInputs inputs;
  inputs.x = x;
  inputs.y = y;
  inputs.button = button;
  inputs.line_width = 2;
  return inputs;
}

using Writes = std::vector<FieldWrite>;

FieldWrite depth(std::string control, std::string text) {
  return {ChartWindow::kFcalcul, std::move(control), std::move(text)};
}

TEST(ChartClicks, FieldCodesNameTheDepthWindowControls) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"V1A", "Text2"},   {"V5A", "Text6"},   {"V1B", "Text7"},   {"V5B", "Text11"},
      {"IT1A", "Text31"}, {"IT2A", "Text37"}, {"IT4A", "Text41"}, {"IT1B", "Text36"},
      {"IT2B", "Text38"}, {"IT4B", "Text42"}, {"CD1A", "Text44"}, {"CD4A", "Text50"},
      {"CD1B", "Text45"}, {"CD4B", "Text51"}, {"V6A", ""},        {"IT5A", ""},
      {"CD1C", ""},       {"v1a", ""},        {"", ""},           {"V10A", ""},
  };
  for (const auto& [code, control] : cases) EXPECT_EQ(Depth_Field_Control(code), control) << code;
}

TEST(ChartClicks, DepthWindowPressTakesTheInterceptTimeOrTheCriticalDistance) {
  const ProjectModel model = line_120();
  struct Case {
    std::string target;
    double shot;
    double x, y;
    Writes writes;
  };
  const std::vector<Case> cases = {
      {"IT2B", 3, 30, 42.6, {depth("Text38", " 42")}},
      {"IT1A", 2, 30, 7.9, {depth("Text31", " 7")}},
      {"CD1A", 2, 24, 50, {depth("Text44", " 30")}},  // 30 m from the shot at 60 m
      {"CD3B", 1, 48, 50, {depth("Text49", " 60")}},
      {"V1A", 2, 24, 50, {}},  // a velocity field waits for the release
  };
  for (const Case& c : cases) {
    DisplayState display = chart_display("Calcul");
    InterpretationState interpretation;
    interpretation.Pick_Target = c.target;
    ChartClickInputs in = click(c.x, c.y);
    in.depth_shot = c.shot;
    const ChartClickOutcome press = Plan_Chart_Press(model, display, interpretation, in);
    EXPECT_EQ(press.writes, c.writes) << c.target;
    EXPECT_EQ(press.shown, std::vector<ChartWindow>{ChartWindow::kFcalcul}) << c.target;
    EXPECT_FALSE(press.readout) << c.target;
    EXPECT_EQ(interpretation.Pick_Target, c.target);
    // No line follows an intercept-time or distance click.
    EXPECT_EQ(display.Mouse_Down_X, c.target.starts_with("V") ? c.x : 0) << c.target;

    if (c.target.starts_with("V")) continue;
    const ChartClickOutcome release =
        Plan_Chart_Release(model, display, interpretation, in, SegmentFit());
    EXPECT_TRUE(release.writes.empty());
    EXPECT_TRUE(release.shown.empty());
    EXPECT_EQ(interpretation.Pick_Target, c.target);
  }
}

TEST(ChartClicks, DepthWindowWithoutAShotTakesOnlyThePress) {
  const ProjectModel model = line_120();
  for (const std::optional<double> shot : {std::optional<double>(), std::optional<double>(0.0)}) {
    DisplayState display = chart_display("Calcul");
    display.Cursor_Distance = 12.5;
    display.Cursor_Time = 9;
    InterpretationState interpretation;
    interpretation.Pick_Target = "IT1A";
    ChartClickInputs in = click(30, 40.4);
    in.depth_shot = shot;
    const ChartClickOutcome press = Plan_Chart_Press(model, display, interpretation, in);
    EXPECT_TRUE(press.writes.empty());
    EXPECT_TRUE(press.shown.empty());
    EXPECT_FALSE(press.readout);
    EXPECT_EQ(display.Drag_X1, 30);
    EXPECT_EQ(display.Drag_X2, 40.4);
    EXPECT_EQ(display.Line_X1, 12);  // 12.5 to the even whole unit
    EXPECT_EQ(display.Line_Y1, 9);
    EXPECT_EQ(display.Mouse_Down_X, 30);
    EXPECT_EQ(display.Mouse_Down_Y, 40);
  }
}

// A line drawn in the depth window's mode from 12.5 m / 10 ms at chart
// x 10 to 62.5 m / 30 ms at x 50: slope 0.4 ms/m, 5 ms at 0 m, 29 ms at 60 m
// and 53 ms at 120 m. The last move (12.5 m, 10 ms) gives the line's start
// in whole units (12 m), which the intercept does not use.
struct FitCall {
  int16_t shot = 0, first = 0, last = 0;
  int calls = 0;
};

ChartClickOutcome draw_depth_line(const ProjectModel& model, InterpretationState& interpretation,
                                  double shot, FitCall& call, DisplayState& display,
                                  ChartButton button = ChartButton::kLeft) {
  display = chart_display("Calcul");
  display.Cursor_Distance = 12.5;
  display.Cursor_Time = 10;
  ChartClickInputs in = click(10, 10, button);
  in.depth_shot = shot;
  Plan_Chart_Press(model, display, interpretation, in);
  const SegmentFit fit = [&call](int16_t s, int16_t& first, int16_t& last) {
    call = {s, first, last, call.calls + 1};
    return std::optional<double>(2500);
  };
  in.x = 50;
  in.y = 30;
  return Plan_Chart_Release(model, display, interpretation, in, fit);
}

TEST(ChartClicks, DepthWindowReleaseFillsTheVelocityAndInterceptFields) {
  const ProjectModel model = line_120();
  struct Case {
    std::string target;
    double shot;
    Writes writes;
  };
  const std::vector<Case> cases = {
      // An end shot fills both sides.
      {"V2A",
       1,
       {depth("Text3", " 2500"), depth("Text31", "5"), depth("Text8", " 2500"),
        depth("Text36", "5")}},
      {"V3B",
       3,
       {depth("Text9", " 2500"), depth("Text38", "53"), depth("Text4", " 2500"),
        depth("Text37", "53")}},
      // Inside the line only the named side; layer 1 has no intercept time.
      {"V1B", 2, {depth("Text7", " 2500")}},
      {"V4A", 2, {depth("Text5", " 2500"), depth("Text39", "29")}},
  };
  for (const Case& c : cases) {
    InterpretationState interpretation;
    interpretation.Pick_Target = c.target;
    FitCall call;
    DisplayState display;
    const ChartClickOutcome out = draw_depth_line(model, interpretation, c.shot, call, display);
    EXPECT_EQ(out.writes, c.writes) << c.target;
    EXPECT_EQ(call.calls, 1);
    EXPECT_EQ(call.shot, c.shot);
    EXPECT_EQ(call.first, 3);  // receiver 3 at x 10
    EXPECT_EQ(call.last, 13);  // receiver 13 at x 50
    EXPECT_EQ(display.Current_Shot, c.shot);
    EXPECT_EQ(interpretation.Pick_Target, "");
    EXPECT_EQ(out.shown, std::vector<ChartWindow>{ChartWindow::kFcalcul});
    EXPECT_EQ(display.Mouse_Down_X, 0);
    EXPECT_EQ(display.Line_X2, 0);
    EXPECT_FALSE(display.Line_Armed);
  }
}

TEST(ChartClicks, DepthWindowReleaseWithoutALineOrWithTheRightButtonFillsNothing) {
  const ProjectModel model = line_120();
  {
    InterpretationState interpretation;
    interpretation.Pick_Target = "V2A";
    FitCall call;
    DisplayState display;
    const ChartClickOutcome out =
        draw_depth_line(model, interpretation, 1, call, display, ChartButton::kRight);
    EXPECT_TRUE(out.writes.empty());
    EXPECT_EQ(call.calls, 0);
    EXPECT_EQ(interpretation.Pick_Target, "V2A");
    EXPECT_EQ(out.chart_line_width, 1);  // reset
    EXPECT_EQ(display.Mouse_Down_X, 0);
  }
  {
    // Released where it was pressed: no fit, the line stays in progress.
    DisplayState display = chart_display("Calcul");
    InterpretationState interpretation;
    interpretation.Pick_Target = "V2A";
    ChartClickInputs in = click(10.2, 10);
    in.depth_shot = 1;
    Plan_Chart_Press(model, display, interpretation, in);
    int calls = 0;
    const SegmentFit fit = [&calls](int16_t, int16_t&, int16_t&) {
      ++calls;
      return std::optional<double>(1);
    };
    in.x = 9.8;
    in.y = 40;
    const ChartClickOutcome out = Plan_Chart_Release(model, display, interpretation, in, fit);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(out.writes.empty());
    EXPECT_EQ(display.Mouse_Down_X, 10);
    EXPECT_EQ(display.Line_X2, 10);
    EXPECT_EQ(interpretation.Pick_Target, "V2A");
  }
  {
    // A fit that fails writes no velocity; the intercept time still comes
    // from the drawn line.
    DisplayState display = chart_display("Calcul");
    display.Cursor_Distance = 12.5;
    display.Cursor_Time = 10;
    InterpretationState interpretation;
    interpretation.Pick_Target = "V2B";
    ChartClickInputs in = click(10, 10);
    in.depth_shot = 2;
    Plan_Chart_Press(model, display, interpretation, in);
    in.x = 50;
    in.y = 30;
    const SegmentFit fit = [](int16_t, int16_t&, int16_t&) { return std::optional<double>(); };
    const ChartClickOutcome out = Plan_Chart_Release(model, display, interpretation, in, fit);
    EXPECT_EQ(out.writes, Writes{depth("Text36", "29")});
  }
}

TEST(ChartClicks, TwoPointLineFillsVelocityAndInterceptAndKeepsBothEnds) {
  const ProjectModel model = line_120();
  DisplayState display = chart_display("Vitesse2");
  InterpretationState interpretation;
  // Press at 10 m / 20 ms: the line starts at the press itself.
  ChartClickInputs in = click(8, 20);
  in.two_point_shot = 1;
  const ChartClickOutcome press = Plan_Chart_Press(model, display, interpretation, in);
  EXPECT_TRUE(press.cross_cursor);
  EXPECT_EQ(press.shown, std::vector<ChartWindow>{ChartWindow::kSpeedF3});
  EXPECT_TRUE(display.Line_Armed);
  EXPECT_EQ(display.Line_X1, 10);
  EXPECT_EQ(display.Line_Y1, 20);

  in.x = 24;  // 30 m / 30 ms
  in.y = 30;
  const ChartClickOutcome release =
      Plan_Chart_Release(model, display, interpretation, in, SegmentFit());
  EXPECT_EQ(release.writes, (Writes{{ChartWindow::kSpeedF3, "Text2", "2000"},
                                    {ChartWindow::kSpeedF3, "Text4", "15.0"}}));
  ASSERT_EQ(release.ops.size(), 2u);
  EXPECT_EQ(release.ops[1].kind, ChartOpKind::kLine);
  EXPECT_EQ(release.ops[1].layer, ChartLayer::kPersistent);  // the line stays drawn
  EXPECT_EQ(release.ops[1].x1, 8);
  EXPECT_EQ(release.ops[1].x2, 24);
  EXPECT_EQ(release.ops[1].colour, ChartColour{0xFF0000});
  EXPECT_FALSE(display.Line_Armed);
  // Reset, but the two ends stay in one unit for the window's side test.
  EXPECT_EQ(display.Mouse_Down_X, 0);
  EXPECT_EQ(display.Line_X2, 0);
  EXPECT_EQ(display.Line_X1, 10);
  EXPECT_EQ(display.Line_Y1, 20);
  EXPECT_EQ(display.Line_End_Distance, 30);
  EXPECT_EQ(display.Line_End_Time, 30);
}

TEST(ChartClicks, TwoPointReleaseAtThePressOrWithoutAPressLeavesTheLine) {
  const ProjectModel model = line_120();
  DisplayState display = chart_display("Vitesse2");
  InterpretationState interpretation;
  ChartClickInputs in = click(8, 20);
  in.two_point_shot = 1;
  Plan_Chart_Press(model, display, interpretation, in);
  in.x = 8.3;
  in.y = 50;
  ChartClickOutcome out = Plan_Chart_Release(model, display, interpretation, in, SegmentFit());
  EXPECT_TRUE(out.writes.empty());
  EXPECT_TRUE(out.ops.empty());
  EXPECT_EQ(display.Mouse_Down_X, 8);
  EXPECT_EQ(display.Mouse_Down_Y, 20);

  // Equal times: no velocity is invented, the box is emptied.
  DisplayState flat = chart_display("Vitesse2");
  in = click(8, 20);
  in.two_point_shot = 1;
  Plan_Chart_Press(model, flat, interpretation, in);
  in.x = 24;
  out = Plan_Chart_Release(model, flat, interpretation, in, SegmentFit());
  ASSERT_FALSE(out.writes.empty());
  EXPECT_EQ(out.writes[0], (FieldWrite{ChartWindow::kSpeedF3, "Text2", ""}));

  // Without the window's shot the intercept box is left alone.
  DisplayState no_shot = chart_display("Vitesse2");
  in = click(8, 20);
  Plan_Chart_Press(model, no_shot, interpretation, in);
  in.x = 24;
  in.y = 30;
  out = Plan_Chart_Release(model, no_shot, interpretation, in, SegmentFit());
  EXPECT_EQ(out.writes, (Writes{{ChartWindow::kSpeedF3, "Text2", "2000"}}));
}

TEST(ChartClicks, ReceiverClicksFillTheVelocityWindows) {
  const ProjectModel model = line_120();
  struct Case {
    std::string mode;
    int16_t from_active;
    std::string target;
    double x;
    Writes writes;
    ChartWindow shown;
  };
  const std::vector<Case> cases = {
      // The nearest receiver: x 50 is receiver 13 here.
      {"Vitesse", 0, "", 50, {{ChartWindow::kSpeedF, "Combo4", " 13"}}, ChartWindow::kSpeedF},
      {"Vitesse", 0, "", 99, {{ChartWindow::kSpeedF, "Combo4", " 24"}}, ChartWindow::kSpeedF},
      {"Vitesse", 1, "", -5, {{ChartWindow::kSpeedF, "Combo3", " 1"}}, ChartWindow::kSpeedF},
      {"Velocity", 1, "CD1A", 10, {{ChartWindow::kSpeedF2, "Combo3", " 3"}}, ChartWindow::kSpeedF2},
      {"Velocity",
       1,
       "CD2A",
       94,
       {{ChartWindow::kSpeedF2, "Combo4", " 24"}},
       ChartWindow::kSpeedF2},
      {"Velocity", 1, "V1A", 10, {}, ChartWindow::kSpeedF2},
  };
  for (const Case& c : cases) {
    DisplayState display = chart_display(c.mode);
    InterpretationState interpretation;
    interpretation.Speed_From_Active = c.from_active;
    interpretation.Pick_Target = c.target;
    const ChartClickOutcome press =
        Plan_Chart_Press(model, display, interpretation, click(c.x, 20));
    const ChartClickOutcome release =
        Plan_Chart_Release(model, display, interpretation, click(c.x, 20), SegmentFit());
    const ChartClickOutcome& filled = c.mode == "Vitesse" ? release : press;
    EXPECT_EQ(filled.writes, c.writes) << c.mode << " " << c.x;
    EXPECT_EQ(filled.shown, std::vector<ChartWindow>{c.shown}) << c.mode << " " << c.x;
    const ChartClickOutcome& other = c.mode == "Vitesse" ? press : release;
    EXPECT_TRUE(other.writes.empty());
  }
}

TEST(ChartClicks, PhantomingPressKeepsTimesBeyondSixteenBitHundredths) {
  const ProjectModel model = line_120();
  struct Case {
    double time_factor, y;
    std::string text;
  };
  const std::vector<Case> cases = {
      {1, 10.123, " 10.12"}, {5, 80.004, " 400.02"}, {0, 42.5, " 42.5"}, {10, 100, " 1000"}};
  for (const Case& c : cases) {
    DisplayState display = chart_display("Fantom");
    display.Time_Factor = c.time_factor;
    InterpretationState interpretation;
    const ChartClickOutcome out = Plan_Chart_Press(model, display, interpretation, click(40, c.y));
    EXPECT_EQ(out.writes, (Writes{{ChartWindow::kFantomF, "Text3", c.text}})) << c.y;
    EXPECT_EQ(out.shown, std::vector<ChartWindow>{ChartWindow::kFantomF});
    EXPECT_TRUE(out.readout);
  }
}

TEST(ChartClicks, PressReadOutByMode) {
  ProjectModel model = test_lines::make_line(24, 5, {0, 115});  // a 115 m line
  model.Picks(1, 10) = 80.0f;
  SectionReadout section{.profile_elevation_max = 200, .section_z_factor = 2, .section_scale = 1};
  struct Case {
    std::string mode;
    int16_t dromo_state;
    ChartButton button;
    std::string readout;
    bool hide_text1;
  };
  const std::vector<Case> cases = {
      {"DROMO", 1, ChartButton::kLeft, " Coord=  57.5 meters 40ms", false},
      {"GRM", 1, ChartButton::kLeft, " Coord=  57.5 meters 40ms", false},
      {"DROMO", 1, ChartButton::kRight, "", false},
      {"DROMO", 0, ChartButton::kLeft, "", false},
      // Elevation 200 - (100 - 40) x 2 x 4 and 200 - (100 - 40) x 2.
      {"ABC", 2, ChartButton::kLeft, " Elevation= -280 meters", false},
      {"Profil3", 2, ChartButton::kLeft, " Elevation=  80 meters", true},
      {"Profil", 2, ChartButton::kRight, "", true},
  };
  for (const Case& c : cases) {
    DisplayState display = chart_display(c.mode);
    display.Dromo_State = c.dromo_state;
    InterpretationState interpretation;
    ChartClickInputs in = click(48, 40.3, c.button);
    in.section = section;
    const ChartClickOutcome out = Plan_Chart_Press(model, display, interpretation, in);
    EXPECT_EQ(out.readout, c.readout) << c.mode;
    EXPECT_EQ(out.hide_text1, c.hide_text1) << c.mode;
    EXPECT_TRUE(out.writes.empty()) << c.mode;
    EXPECT_EQ(display.Line_Armed, c.mode == "DROMO") << c.mode;
  }
}

TEST(ChartClicks, PressAndReleaseAreHandedOnWhenAPickOrALimitIsHeld) {
  const ProjectModel model = line_120();
  InterpretationState interpretation;
  DisplayState quick = chart_display("quick");
  const ChartClickOutcome press = Plan_Chart_Press(model, quick, interpretation, click(30, 40));
  EXPECT_TRUE(press.to_quick);
  EXPECT_EQ(quick.Drag_X1, 30);
  EXPECT_EQ(quick.Mouse_Down_X, 0);
  quick.Quick_Drag = 1;
  EXPECT_TRUE(
      Plan_Chart_Release(model, quick, interpretation, click(30, 40), SegmentFit()).to_quick);
  quick.Quick_Drag = 0;
  EXPECT_FALSE(
      Plan_Chart_Release(model, quick, interpretation, click(30, 40), SegmentFit()).to_quick);

  DisplayState picked = chart_display("Vitesse");
  picked.Pick_Selected = 1;
  const ChartClickOutcome release =
      Plan_Chart_Release(model, picked, interpretation, click(30, 40), SegmentFit());
  EXPECT_TRUE(release.to_pick_edit);
  EXPECT_TRUE(release.writes.empty());
}

}  // namespace
}  // namespace kv16
