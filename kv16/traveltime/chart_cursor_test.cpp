#include "kv16/traveltime/chart_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kv16/traveltime/test_lines.h"

namespace kv16 {
namespace {

// 24 receivers 5 m apart, the end shots half a spacing outside the spread:
// receivers at 2.5 .. 117.5 m on a 120 m line, so receiver r sits at chart
// x = 4r - 2. One pick of 80 ms gives the time factor 1.
ProjectModel line_120() {
  ProjectModel model = test_lines::make_line(24, 5, {0, 120});
  for (int r = 1; r <= 24; ++r) {
    model.Receiver_Table(receiver_row::kDistance, r) = static_cast<float>(2.5 + (r - 1) * 5);
  }
  model.Line_Length = 120;
  model.Picks(1, 10) = 80.0f;
  return model;
}

DisplayState chart_display(std::string mode = "DROMO") {
  DisplayState display;
  display.Mode_Affichage = std::move(mode);
  display.Dromo_State = 1;
  return display;
}

ChartMoveInputs at(double x, double y) {
  ChartMoveInputs inputs;
  inputs.x = x;
  inputs.y = y;
  return inputs;
}

TEST(ChartCursor, ReadsDistanceTimeAndReceiverUnderTheCursor) {
  const ProjectModel model = line_120();
  DisplayState display = chart_display();
  const ChartMoveOutcome out = Plan_Chart_Move(model, display, at(10, 35.27));
  ASSERT_TRUE(out.readout.has_value());
  EXPECT_EQ(*out.readout, " Coord=  12.5 meters 35.2 ms Geo= 3");
  EXPECT_DOUBLE_EQ(display.Cursor_Distance, 12.5);
  EXPECT_EQ(display.Cursor_Time, 35);
  EXPECT_EQ(display.Cursor_Station, 3);
  EXPECT_TRUE(out.ops.empty());
  EXPECT_FALSE(out.text1.has_value());

  // Above the chart top the text shows the time, the cursor value stops at
  // the top; left of the line the distance stops at 0.
  const ChartMoveOutcome above = Plan_Chart_Move(model, display, at(-3, 130));
  EXPECT_EQ(*above.readout, " Coord=  0 meters 130 ms Geo= 1");
  EXPECT_EQ(display.Cursor_Time, 100);
  EXPECT_EQ(display.Cursor_Distance, 0);
}

TEST(ChartCursor, ConvertsTimesByTheFactorOfThePicks) {
  ProjectModel model = line_120();
  EXPECT_EQ(Mouse_Time_Factor_Of(model), 1);
  model.Picks(2, 3) = 180.0f;
  EXPECT_EQ(Mouse_Time_Factor_Of(model), 2);
  EXPECT_EQ(Cursor_Time_At(2, 50.7), 101);
  EXPECT_EQ(Cursor_Time_At(2, 130), 200);
  EXPECT_EQ(Cursor_Time_At(2, -1), 0);
  EXPECT_EQ(Cursor_Time_At(1.5, 99.9), 149);
  EXPECT_EQ(Readout_Time_Text(1.5, 0.1), " .1 ms");
  EXPECT_EQ(Cursor_Distance_At(120, 200), 120);
  EXPECT_EQ(Cursor_Distance_At(120, 200, false), 250);
  EXPECT_EQ(Cursor_Distance_At(115, 48), 57.5);
}

TEST(ChartCursor, TakesTheReceiverNearestToTheCursor) {
  const ProjectModel spread = line_120();
  // Receiver 115 m line from 0: x = 48 lies halfway between 12 and 13.
  const ProjectModel from_zero = test_lines::make_line(24, 5, {0, 115});
  ProjectModel no_length = line_120();
  no_length.Line_Length = 0;
  const struct {
    const char* name;
    const ProjectModel* model;
    double x;
    int receiver;
  } rows[] = {
      {.name = "on receiver 3", .model = &spread, .x = 10, .receiver = 3},
      {.name = "just left of 3", .model = &spread, .x = 9.9, .receiver = 3},
      {.name = "nearer 3 than 2", .model = &spread, .x = 8.1, .receiver = 3},
      {.name = "nearer 2 than 3", .model = &spread, .x = 7.9, .receiver = 2},
      {.name = "end shot 1", .model = &spread, .x = 0, .receiver = 1},
      {.name = "last end shot", .model = &spread, .x = 96, .receiver = 24},
      {.name = "right of the line", .model = &spread, .x = 140, .receiver = 24},
      {.name = "tie goes to the lower", .model = &from_zero, .x = 48, .receiver = 12},
      {.name = "no line length", .model = &no_length, .x = 10, .receiver = 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Receiver_At(*row.model, row.x), row.receiver);
  }
}

TEST(ChartCursor, ReadsElevationsOverASection) {
  const SectionReadout section{.profile_elevation_max = 300, .section_z_factor = 2,
                               .section_scale = 10};
  const std::string coord = " Coord=  12.5 meters 35.2 ms Geo= 3";
  const struct {
    const char* mode;
    int16_t dromo_state;
    std::string readout;
  } rows[] = {
      // 300 - (100 - 35) × 2 × 4 / 10 = 248; without the ×4: 287.
      {.mode = "ABC", .dromo_state = 2, .readout = " Elevation=  248 meters"},
      {.mode = "ABC", .dromo_state = 1, .readout = coord},
      {.mode = "Profile", .dromo_state = 1, .readout = " Elevation=  287 meters"},
      {.mode = "Prof", .dromo_state = 0, .readout = " Elevation=  287 meters"},
      {.mode = "DROMO", .dromo_state = 2, .readout = ""},
      {.mode = "DROMO", .dromo_state = 0, .readout = ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.mode) + " " + std::to_string(row.dromo_state));
    EXPECT_EQ(Chart_Readout(row.mode, row.dromo_state, "meters", section, 12.5, 35, 3, " 35.2 ms"),
              row.readout);
  }
  EXPECT_EQ(Chart_Readout("ABC", 2, "meters", {.section_scale = 0}, 1, 1, 1, ""), "");
}

TEST(ChartRubberLine, ShowsTheTwoPointVelocityAndIntercept) {
  const ProjectModel model = line_120();
  DisplayState display = chart_display("Vitesse2");
  // Pressed at 10 m / 20 ms.
  display.Mouse_Down_X = 8;
  display.Mouse_Down_Y = 20;
  display.Line_X1 = 10;
  display.Line_Y1 = 20;
  ChartMoveInputs inputs = at(24, 30);  // 30 m, 30 ms
  inputs.two_point_shot = 1;            // shot 1 at 0 m
  inputs.line_width = 2;
  const ChartMoveOutcome out = Plan_Chart_Move(model, display, inputs);
  EXPECT_EQ(out.text1, "Velocity=  2000 m/s");
  EXPECT_TRUE(out.show_text1);
  EXPECT_TRUE(out.cross_cursor);
  EXPECT_EQ(out.two_point_velocity, "2000");
  EXPECT_EQ(out.two_point_intercept, "15.0");
  ASSERT_EQ(out.ops.size(), 2u);
  EXPECT_EQ(out.ops[0].kind, ChartOpKind::kClearTransient);
  EXPECT_EQ(out.ops[1].kind, ChartOpKind::kLine);
  EXPECT_EQ(out.ops[1].layer, ChartLayer::kTransient);
  EXPECT_EQ(out.ops[1].x1, 8);
  EXPECT_EQ(out.ops[1].y1, 20);
  EXPECT_EQ(out.ops[1].x2, 24);
  EXPECT_EQ(out.ops[1].y2, 30);
  EXPECT_EQ(out.ops[1].width, 2);
  EXPECT_EQ(out.ops[1].colour, inputs.velocity_line_colour);

  // Any unit but exactly "meters" is feet.
  inputs.length_unit = "Meters";
  EXPECT_EQ(Plan_Chart_Move(model, display, inputs).text1, "Velocity=  2000 f/s");

  // At the press time no velocity can be computed: the boxes stay empty.
  const ChartMoveOutcome flat = Plan_Chart_Move(model, display, at(24, 20.5));
  EXPECT_EQ(flat.text1, "");
  EXPECT_EQ(flat.two_point_velocity, "");
}

TEST(ChartRubberLine, FollowsTheModeThatStartedIt) {
  const ProjectModel model = line_120();
  DisplayState display = chart_display("DROMO");
  display.Mouse_Down_X = 8;
  display.Mouse_Down_Y = 20;
  display.Line_X1 = 10;
  display.Line_Y1 = 20;
  // Not armed: no line.
  EXPECT_TRUE(Plan_Chart_Move(model, display, at(24, 30)).ops.empty());
  display.Line_Armed = true;
  const ChartMoveOutcome dromo = Plan_Chart_Move(model, display, at(24, 30));
  EXPECT_EQ(dromo.ops.size(), 2u);
  EXPECT_EQ(dromo.text1, "Velocity=  2000 m/s");
  EXPECT_FALSE(dromo.cross_cursor);
  EXPECT_FALSE(dromo.two_point_velocity.has_value());

  // "Calcul" draws in the fore colour once the depth window has a shot, and
  // empties the velocity box.
  display.Mode_Affichage = "Calcul";
  EXPECT_TRUE(Plan_Chart_Move(model, display, at(24, 30)).ops.empty());
  ChartMoveInputs inputs = at(24, 30);
  inputs.depth_shot = 2;
  const ChartMoveOutcome calcul = Plan_Chart_Move(model, display, inputs);
  ASSERT_EQ(calcul.ops.size(), 2u);
  EXPECT_FALSE(calcul.ops[1].colour.has_value());
  EXPECT_EQ(calcul.text1, "");
}

TEST(ChartRubberLine, MovesDoNothingWhileAPickIsSelectedOrALimitDragged) {
  const ProjectModel model = line_120();
  DisplayState display = chart_display();
  display.Pick_Selected = 1;
  display.Cursor_Station = 7;
  const ChartMoveOutcome out = Plan_Chart_Move(model, display, at(10, 35));
  EXPECT_TRUE(out.ignored);
  EXPECT_FALSE(out.readout.has_value());
  EXPECT_EQ(display.Cursor_Station, 7);
  display.Pick_Selected = 0;
  display.Mode_Affichage = "quick";
  display.Quick_Drag = 1;
  EXPECT_TRUE(Plan_Chart_Move(model, display, at(10, 35)).quick_drag);
}

TEST(ChartRuler, RisesByTheTimeEachVelocityNeedsForAQuarterOfTheView) {
  const RulerSize ruler = Ruler_Size(0, 1, 96, 1, "1000", "2000");
  EXPECT_EQ(ruler, (RulerSize{.quarter = 24, .distance = 24, .rise_left = 24, .rise_right = 12}));
  const ChartOps lines = Ruler_Lines(ruler, 40, 30);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (ChartOp{.kind = ChartOpKind::kLine, .x1 = 40, .y1 = 30, .x2 = 16, .y2 = 54,
                               .colour = kChartLightCyan, .layer = ChartLayer::kXor}));
  EXPECT_EQ(lines[1].x2, 64);
  EXPECT_EQ(lines[1].y2, 42);
  EXPECT_EQ(lines[2].x2, 40);
  EXPECT_EQ(lines[2].y2, 42);
  EXPECT_EQ(lines[2].colour, kChartWhite);

  // Zoomed twice from 10: a quarter of 48 units; bad velocities rise 0.
  const RulerSize zoomed = Ruler_Size(10, 2, 192, 2, "0", "fast");
  EXPECT_EQ(zoomed, (RulerSize{.quarter = 12, .distance = 24}));
}

TEST(ChartRuler, ErasesItsLastDrawingBeforeDrawingAtTheCursor) {
  ProjectModel model = line_120();
  model.Line_Length = 96;
  DisplayState display = chart_display();
  display.Velocity_Ruler_On = 1;
  ChartMoveInputs inputs = at(40, 30);
  inputs.ruler_left = "1000";
  inputs.ruler_right = "2000";
  const ChartMoveOutcome first = Plan_Chart_Move(model, display, inputs);
  EXPECT_EQ(first.ops.size(), 3u);  // nothing drawn before
  EXPECT_EQ(first.readout, " Coord=  40 meters 30 ms");
  inputs.x = 50;
  const ChartMoveOutcome second = Plan_Chart_Move(model, display, inputs);
  ASSERT_EQ(second.ops.size(), 6u);
  EXPECT_EQ(second.ops[0].x1, 40);  // old left line
  EXPECT_EQ(second.ops[1].x1, 50);  // new left line
  EXPECT_EQ(second.ops[0].x2, 16);
  EXPECT_EQ(display.Ruler_Last_X, 50);
  EXPECT_EQ(display.Ruler_Last_Y, 30);
}

TEST(ChartKeys, StepAndShiftTheAdjustedLine) {
  const ProjectModel model = line_120();
  DisplayState display = chart_display();
  display.Time_Factor = 1;
  std::vector<double> steps = {display.Dromo_Magnify};
  for (ChartKey key : {ChartKey::kMagnify, ChartKey::kMagnify, ChartKey::kReduce,
                       ChartKey::kReduce, ChartKey::kReduce}) {
    Apply_Chart_Key(model, display, key, "meters", 2);
    steps.push_back(display.Dromo_Magnify);
  }
  EXPECT_EQ(steps, (std::vector<double>{1, 2, 4, 2, 1, 1}));

  // A line from (8, 20) to (24, 30): 20 m in 10 ms.
  display.Mouse_Down_X = 8;
  display.Mouse_Down_Y = 20;
  display.Line_X2 = 24;
  display.Line_Y2 = 30;
  display.Dromo_Magnify = 2;
  const ChartKeyOutcome right = Apply_Chart_Key(model, display, ChartKey::kRight, "meters", 2);
  EXPECT_EQ(display.Line_Offset_X, 1);
  EXPECT_EQ(right.text1, "Velocity=  2000 m/s");
  ASSERT_EQ(right.ops.size(), 2u);
  EXPECT_EQ(right.ops[0].x1, 8);  // erased where it was
  EXPECT_EQ(right.ops[1].x1, 9);  // drawn one unit on
  EXPECT_EQ(right.ops[1].x2, 25);
  EXPECT_EQ(right.ops[1].colour, kChartYellow);
  EXPECT_EQ(right.ops[1].layer, ChartLayer::kXor);

  const ChartKeyOutcome up = Apply_Chart_Key(model, display, ChartKey::kPageUp, "meters", 2);
  EXPECT_EQ(display.Line_Y2, 32);
  EXPECT_EQ(up.text1, "Velocity=  1667 m/s");  // 20 m in 12 ms, rounded
  Apply_Chart_Key(model, display, ChartKey::kPageDown, "meters", 2);
  Apply_Chart_Key(model, display, ChartKey::kUp, "meters", 2);
  EXPECT_EQ(display.Line_Y2, 30);
  EXPECT_EQ(display.Line_Offset_Y, 1);

  // A line with no time span is too fast for 16 bits: no invented velocity.
  display.Line_Y2 = 20;
  EXPECT_EQ(Apply_Chart_Key(model, display, ChartKey::kLeft, "meters", 2).text1, "");

  display.Mode_Affichage = "Calcul";
  const ChartKeyOutcome calcul = Apply_Chart_Key(model, display, ChartKey::kRight, "meters", 2);
  EXPECT_TRUE(calcul.ops.empty());
  EXPECT_EQ(calcul.text1, "");
}

TEST(ChartKeys, MapsOnlyTheKeypadSigns) {
  EXPECT_EQ(Chart_Key_Of(0x2b, true), ChartKey::kMagnify);
  EXPECT_EQ(Chart_Key_Of(0x2b, false), ChartKey::kNone);
  EXPECT_EQ(Chart_Key_Of(0x2d, true), ChartKey::kReduce);
  EXPECT_EQ(Chart_Key_Of(0x01000016, false), ChartKey::kPageUp);
  EXPECT_EQ(Chart_Key_Of(0x01000015, true), ChartKey::kDown);
  EXPECT_EQ(Chart_Key_Of('A', false), ChartKey::kNone);
}

}  // namespace
}  // namespace kv16
